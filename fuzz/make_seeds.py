#!/usr/bin/env python3
"""Writes the seed inputs under corpus/<target>/. Run again after changing a list."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

FIELD_TEXTS = [
    "12", " 12", "+12", "0012", "12 ", "-12", "- 12", "", "   ", "\t12",
    "2147483647", "-2147483647", "2147483648", "-2147483648", "00000000002147483647",
    "$80000000", "$ffffffff", "$FFFFFFFF", "$100000000", "$", "-$1", "+", "-", "0x1F",
    "$0000000000ff", "$7fffffff", "abc", "1e5", "99999999999999999999999",
]

# Sec, Min, Hour, MDay, Mon, Year, WDay, YDay, IsDst
RECORDS = [
    (0, 25, 12, 1, 1, 1980, 3, 1, 0),       # the window's first values
    (0, 0, 0, 30, 12, 1899, 0, 0, 0),
    (0, 0, 12, 29, 12, 1899, 0, 0, 0),
    (59, 59, 23, 31, 12, 9999, 0, 0, 0),
    (0, 0, 0, 1, 1, 1, 0, 0, 0),
    (0, 0, 0, 29, 2, 1900, 0, 0, 0),        # no such date
    (0, 0, 25, 1, 13, 1980, 0, 0, 0),       # date and time both wrong
    (60, 0, 0, 1, 1, 1980, 0, 0, 0),
    (0, 0, 65548, 1, 1, 67516, 0, 0, 0),    # high 16 bits ignored
    (-65536, 0, 0, 1, 1, -63556, 0, 0, 0),
    (-1, -1, -1, -1, -1, -1, -1, -1, -1),
    (48, 52, 5, 26, 11, 4637, 0, 0, 0),
    (7, 14, 3, 19, 1, 2038, 0, 0, 0),       # last second of the 32-bit range
    (52, 45, 20, 13, 12, 1901, 0, 0, -1),   # first second
    (0, 0, 0, 32, 1, 1970, 0, 0, -1),       # carries into February
    (59, 59, 23, 31, 12, 1969, 0, 0, 0),    # the time value -1
    (0, 30, 2, 26, 3, 2023, 0, 0, -1),      # inside a spring-forward gap
    (0, 30, 2, 29, 10, 2023, 0, 0, 1),      # inside an autumn overlap
    (2**31 - 1, 2**31 - 1, 2**31 - 1, 2**31 - 1, 2**31 - 1, 2**31 - 1, 0, 0, 1),
    (-2**31, -2**31, -2**31, -2**31, -2**31, -2**31, 0, 0, 0),
    (0, 0, 0, -2**31, 1, 5881580, 0, 0, 0),
]

DOUBLES = [
    0.0, -0.0, 29221.517361111109, 29221.125, 29221.625, 1000000.245, -0.5, -0.125,
    -0.0005, -0.001, 0.005, 0.015, -693593.0, 2958465.999988426, 1e15, -1e15, 1e300,
    5e-324, float("inf"), float("-inf"), float("nan"), 2.0**53, 0.99999999999999989,
]


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def record(fields):
    return struct.pack("<9i", *fields)


for i, text in enumerate(FIELD_TEXTS):
    write("fuzz_field_text", f"text{i:02}", text.encode())

for i, fields in enumerate(RECORDS):
    write("fuzz_date_serial", f"record{i:02}", record(fields) + struct.pack("<d", DOUBLES[i % len(DOUBLES)]))
write("fuzz_date_serial", "doubles", struct.pack(f"<{len(DOUBLES)}d", *DOUBLES))

TIME_VALUES = [0, -1, 2**31 - 1, -2**31, 315577500, 1679794200, 1698539400, 86399]
for i, fields in enumerate(RECORDS):
    for zone in range(4):
        value = TIME_VALUES[(i + zone) % len(TIME_VALUES)]
        write("fuzz_timelib", f"record{i:02}_zone{zone}", record(fields) + struct.pack("<iB", value, zone))
