#!/usr/bin/env bash
# The Windows installer as `cpack -G NSIS` makes it, run as a user runs it,
# under Wine in a prefix of its own made afresh: an older version installed
# silently for the current user, the current one over it (one folder, one
# entry, of the new version, with the files the installer holds, the shortcut in
# the user's Start menu and every value of the installed apps' entry), the
# program started from the shortcut's target ("Convert Test" with its
# start-up values), the silent uninstall by the entry's own command and
# nothing of ours left; then the same for all users (/AllUsers), and into a
# folder of the user's choice (/D=).
# Usage: installer_test.sh BUILD_DIR WINE SYSTEM_NAME WINDOW_READER SHELL_READER WINDRES
# Exit code 77 (skipped) where no installer can be made or run here.
set -euo pipefail
build=$(realpath "$1") emulator=$2 system=$3 window_reader=$(realpath "$4") shell_reader=$(realpath "$5")
windres=$6
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

. "$root/scripts/wine-test-lib.sh"

command -v makensis >/dev/null || skip "no makensis, so cpack makes no installer (apt-get install nsis)"
if ! loader=$("$emulator" --version 2>&1); then
    skip "$emulator does not start on this machine, so nothing of this build runs here: $loader"
fi

# Every Wine program of the test through the build's own loader.
use_wine_loader "$emulator"

# --- The installers: the current version, and an older one to upgrade from --
current=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$current" ] || fail "no CPACK_PACKAGE_VERSION in $build/CPackConfig.cmake"
older=0.9.0
make_installer() {  # VERSION: prints the installer's path
    local out="$work/cpack-$1"
    (cd "$build" && cpack -G NSIS -R "$1" -B "$out" >"$out.log" 2>&1) || fail "cpack -G NSIS -R $1: $(cat "$out.log")"
    local made=("$out"/convert-test-"$1"-"$system".exe)
    [ -f "${made[0]}" ] || fail "no convert-test-$1-$system.exe: $(ls "$out")"
    echo "${made[0]}"
}
installer=$(make_installer "$current")
old_installer=$(make_installer "$older")
echo "$(basename "$installer"): $(stat -c %s "$installer") bytes"
case $system in
win64) kind="PE32+ executable (GUI) x86-64" ;;
*) kind="PE32 executable (GUI) Intel 80386" ;;
esac
file -b "$installer" | grep -q "^$kind" || fail "the installer is $(file -b "$installer"), not $kind"
pass "cpack makes $(basename "$installer"), a $kind"

# The files cpack packed into the installer of VERSION (stripped, so each
# has a time stamp of its own): the program, the library, the licence and the
# notices, and nothing else.
packed() { echo "$work/cpack-$1/_CPack_Packages/$system/NSIS/convert-test-$1-$system"; }
for version in "$current" "$older"; do
    [ "$(LC_ALL=C ls "$(packed "$version")" | tr '\n' ' ')" = "ConvertTest.exe LICENSE.txt MINGW-W64-NOTICES.txt Quilvex.dll convert-test.exe " ] ||
        fail "the installer of $version holds: $(ls "$(packed "$version")")"
done
# Beside them in the installed folder: the uninstaller.
expected_files=$( (ls "$(packed "$current")"; echo Uninstall.exe) | sort)

# --- A fresh prefix, its session on a display of its own -----------------------
export WINEPREFIX="$work/prefix"
start_wine_session "$WINEPREFIX" || fail "no virtual display or Wine session"

shell() { wine_output "$shell_reader" "$@"; }
unix_path() { wine_output winepath -u "$1" 2>/dev/null; }
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall'
# reg_values ROOT: the values of our entry, one "name<TAB>type<TAB>data" a
# line; nothing where reg finds no entry. Fails when reg itself fails. What
# reg last said is in $work/reg.out and $work/reg.err.
reg_values() {
    local out status=0
    out=$(reg_query "$1") || status=$?
    # Once, under load, reg found no entry that the registry's file held,
    # written and saved by the installer's session, which had ended: Wine's
    # view, not the installer's work, was behind. So where the file holds the
    # entry, reg asks once more in a session of its own; a second miss fails.
    if [ $status -eq 1 ] && registry_file_holds "$1"; then
        echo "note: reg found no $1 entry that the registry's file holds; asking again" >&2
        wait_for_session
        status=0
        out=$(reg_query "$1") || status=$?
    fi
    case $status in
    0) awk 'BEGIN { FS = "    " } /^    [^ ]/ { print $2 "\t" $3 "\t" $4 }' <<<"$out" ;;
    1) ;; # no such key
    *) fail "reg query $1\\$uninstall_key\\ConvertTest ended with $status: $(tr -d '\r' <"$work/reg.err")" ;;
    esac
}
reg_query() {
    local status=0
    wine_output reg query "$1\\$uninstall_key\\ConvertTest" >"$work/reg.out" 2>"$work/reg.err" || status=$?
    cat "$work/reg.out"
    return $status
}
# registry_file_holds ROOT: whether the prefix's file of ROOT has our entry.
registry_file_holds() {
    local file=user.reg
    [ "$1" = HKLM ] && file=system.reg
    grep -qiF "[${uninstall_key//\\/\\\\}\\\\ConvertTest]" "$WINEPREFIX/$file"
}
# registry_says ROOT: what reg and the registry's files hold of our entry, for
# a failure's message.
registry_says() {
    echo "reg query $1: $(cat "$work/reg.out" "$work/reg.err")"
    echo "the registry's lines that name it: $(grep -i 'ConvertTest' "$WINEPREFIX"/*.reg | head -n 8)"
}
# value VALUES NAME: the data of one of them.
value() { awk -F'\t' -v n="$2" '$1 == n { print $3 }' <<<"$1"; }
# shortcut_field LNK NAME: the shortcut's target, arguments, folder or icon.
shortcut_field() { shell shortcut "$1" | awk -F'\t' -v n="$2" '$1 == n { print $2 }'; }
# The entries named "Convert Test" under ROOT's Uninstall key.
entries() {
    wine_output reg query "$1\\$uninstall_key" /s 2>/dev/null |
        grep -c "^    DisplayName    REG_SZ    Convert Test$" || true
}
installed_copies() { find "$WINEPREFIX/drive_c" -iname ConvertTest.exe | wc -l; }
# The session's end: an uninstaller goes on in a copy of itself after its
# start has returned, and the server writes the registry files out as it ends.
wait_for_session() { wine_session_ended 60 || fail "the Wine session did not end"; }

# check_installed ROOT FOLDER PROGRAMS VERSION: one entry under ROOT for
# VERSION, the files in FOLDER (a Windows path), the shortcut in PROGRAMS.
check_installed() {
    local hive=$1 folder=$2 programs=$3 version=$4 values dir
    values=$(reg_values "$hive")
    [ -n "$values" ] || fail "no entry $hive\\$uninstall_key\\ConvertTest; $(registry_says "$hive")"
    [ "$(entries "$hive")" -eq 1 ] || fail "$(entries "$hive") entries named Convert Test under $hive"
    local quoted="\"$folder\\Uninstall.exe\""
    while IFS='|' read -r name type data; do
        [ "$(awk -F'\t' -v n="$name" '$1 == n { print $2 }' <<<"$values")" = "$type" ] ||
            fail "$name is not a $type: $values"
        [ -z "$data" ] || expect_equal "$name" "$(value "$values" "$name")" "$data"
    done <<LIST
DisplayName|REG_SZ|Convert Test
DisplayVersion|REG_SZ|$version
Publisher|REG_SZ|The Convert Test developers
DisplayIcon|REG_SZ|$folder\\ConvertTest.exe,0
InstallLocation|REG_SZ|$folder
UninstallString|REG_SZ|$quoted $mode_switch
QuietUninstallString|REG_SZ|$quoted $mode_switch /S
NoModify|REG_DWORD|0x1
NoRepair|REG_DWORD|0x1
EstimatedSize|REG_DWORD|
URLInfoAbout|REG_SZ|
LIST
    dir=$(unix_path "$folder")
    [ -d "$dir" ] || fail "no folder $folder"
    [ "$(cd "$dir" && ls | sort)" = "$expected_files" ] || fail "$folder holds: $(ls "$dir")"
    for file in $(ls "$(packed "$version")"); do
        cmp -s "$(packed "$version")/$file" "$dir/$file" || fail "$folder\\$file is not the one the installer holds"
    done
    [ "$(installed_copies)" -eq 1 ] || fail "$(installed_copies) copies of ConvertTest.exe in the prefix"
    # The size the list shows is the folder's, in whole KiB.
    local size bytes
    size=$(($(value "$values" EstimatedSize)))
    bytes=$(cat "$dir"/* | wc -c)
    [ "$size" -eq $((bytes / 1024)) ] || fail "EstimatedSize is $size KiB for $bytes bytes"

    local link="$programs\\Convert Test.lnk"
    [ -f "$(unix_path "$link")" ] || fail "no shortcut $link"
    [ "$(shortcut_field "$link" target)" = "$folder\\ConvertTest.exe" ] ||
        fail "the shortcut's target is '$(shortcut_field "$link" target)'"
    [ "$(shortcut_field "$link" folder)" = "$folder" ] ||
        fail "the shortcut starts in '$(shortcut_field "$link" folder)'"
    pass "$version for $mode_name in $folder: its files, one entry under $hive, the shortcut \"Convert Test\""
}

# check_removed ROOT FOLDER PROGRAMS: nothing of ours left.
check_removed() {
    local hive=$1 folder=$2 programs=$3 dir link
    dir=$(unix_path "$folder")
    link=$(unix_path "$programs\\Convert Test.lnk")
    [ ! -e "$dir" ] || fail "$folder is left: $(ls -A "$dir")"
    [ ! -e "$link" ] || fail "the shortcut is left"
    local values
    values=$(reg_values "$hive")
    [ -z "$values" ] || fail "the entry is left: $values"
    [ "$(entries "$hive")" -eq 0 ] || fail "an entry named Convert Test is left under $hive"
    local left
    left=$(find "$WINEPREFIX/drive_c" \( -iname '*convert*test*' -o -iname '*quilvex*' \) -print)
    [ -z "$left" ] || fail "files left: $left"
    left=$(find "$WINEPREFIX"/drive_c/users/*/Temp -mindepth 1)
    [ -z "$left" ] || fail "left in Temp: $left"
    left=$(grep -il -e 'ConvertTest' -e 'Convert Test' -e 'Quilvex' "$WINEPREFIX"/*.reg || true)
    [ -z "$left" ] || fail "the registry still names us: $(grep -i -e ConvertTest -e 'Convert Test' -e Quilvex "$WINEPREFIX"/*.reg)"
    pass "uninstalled silently; no file, folder, shortcut or registry key of ours left"
}

# uninstall ROOT: runs the entry's quiet uninstall command, as a script would.
uninstall() {
    local values command path arguments
    values=$(reg_values "$1")
    command=$(value "$values" QuietUninstallString)
    path=$(sed -n 's/^"\([^"]*\)".*/\1/p' <<<"$command")
    arguments=${command#\""$path"\"}
    [ -n "$path" ] || fail "the quiet uninstall command is '$command'; $(registry_says "$1")"
    # shellcheck disable=SC2086 # the switches, one word each
    wine "$path" $arguments || fail "$command ended with $?"
    wait_for_session
    # The uninstaller ran from a copy of itself in the user's Temp folder, so
    # that it could take its own folder away; that copy and its folder are
    # marked for deletion at the next start of Windows, which follows here.
    local pending
    pending=$(grep '^"PendingFileRenameOperations"=' "$WINEPREFIX/system.reg" || true)
    [ -n "$pending" ] || fail "nothing is marked for deletion at the next start"
    grep -qF '\\Temp\\~nsu' <<<"$pending" && grep -qF '\\Un.exe' <<<"$pending" ||
        fail "the uninstaller's copy in Temp is not marked for deletion: $pending"
    wine wineboot -r
    wait_for_session
}

# --- Case 1: for the current user, over an older version ---------------------
mode_name="the current user" mode_switch=/CurrentUser
# The user's own program folder, which Wine 8 does not know; the installer then
# takes LocalAppData\Programs, where Windows keeps it.
user_base=$(shell folder UserProgramFiles 2>/dev/null) || user_base="$(shell folder LocalAppData)\\Programs"
user_folder="$user_base\\Convert Test"
user_programs=$(shell folder Programs)
status=0
wine "$old_installer" /S || status=$?
[ $status -eq 0 ] || fail "$(basename "$old_installer") /S ended with $status"
check_installed HKCU "$user_folder" "$user_programs" "$older"
[ "$(entries HKLM)" -eq 0 ] || fail "a per-user install wrote an entry for all users"

status=0
wine "$installer" /S || status=$?
[ $status -eq 0 ] || fail "$(basename "$installer") /S over $older ended with $status"
wait_for_session
check_installed HKCU "$user_folder" "$user_programs" "$current"
pass "$current over $older: one folder, one entry, of $current"

# The installed files and the installer carry the version and the licence's
# copyright line, as their properties show them.
copyright=$(grep -m1 '^Copyright ' "$root/LICENSE")
for file in ConvertTest.exe Quilvex.dll convert-test.exe; do
    "$root/tests/win32/version_check.sh" "$windres" "$(unix_path "$user_folder\\$file")" "OriginalFilename=$file" \
        "ProductName=Convert Test" "FileVersion=$current" "LegalCopyright=$copyright" || fail "$file's version"
done
"$root/tests/win32/version_check.sh" "$windres" "$installer" "ProductName=Convert Test" "ProductVersion=$current" \
    "FileDescription=Convert Test installer" "LegalCopyright=$copyright" || fail "the installer's version"
"$root/tests/win32/version_check.sh" "$windres" "$old_installer" "ProductVersion=$older" ||
    fail "the older installer's version"
pass "ConvertTest.exe, Quilvex.dll, convert-test.exe and the installer carry $current and \"$copyright\""

# The command-line program, run from the installed folder.
answer=$(wine "$(unix_path "$user_folder\\convert-test.exe")" --tz UTC0 mktime 2>/dev/null | tr -d '\r')
[ "$answer" = "time_t 315577500 month 1 day 1 year 1980 wday 3 yday 1 hour 12 min 25 sec 0 isdst 0 serial 29221.52" ] ||
    fail "the installed convert-test.exe gives '$answer'"
pass "the installed convert-test.exe gives 315577500 and 29221.52 (--tz UTC0)"

# The program, started from the shortcut's target in the shortcut's folder.
target=$(shortcut_field "$user_programs\\Convert Test.lnk" target)
cd "$(unix_path "$(shortcut_field "$user_programs\\Convert Test.lnk" folder)")"
TZ=UTC0 start_windows_program "$target"
read_startup_values "$window_reader"
[ "$STARTUP_TIMET" = 315577500 ] && [ "$STARTUP_SERIAL" = 29221.52 ] ||
    fail "the installed program's start-up gives edTimet '$STARTUP_TIMET' and edDateTime '$STARTUP_SERIAL'"
pass "the shortcut's target comes up as \"Convert Test\" with 315577500 and 29221.52 (TZ=UTC0)"
close_by_keyboard "$WINDOW"
expect_exit 0 "$PROGRAM_PID" "the program after a close request" "$work/program.log"
cd "$work"
wait_for_session

uninstall HKCU
check_removed HKCU "$user_folder" "$user_programs"

# --- Case 2: for all users ------------------------------------------------------
mode_name="all users" mode_switch=/AllUsers
all_folder="$(shell folder ProgramFiles)\\Convert Test"
all_programs=$(shell folder CommonPrograms)
status=0
wine "$installer" /S /AllUsers || status=$?
[ $status -eq 0 ] || fail "$(basename "$installer") /S /AllUsers ended with $status"
wait_for_session
check_installed HKLM "$all_folder" "$all_programs" "$current"
[ "$(entries HKCU)" -eq 0 ] || fail "an install for all users wrote an entry for the current user"
uninstall HKLM
check_removed HKLM "$all_folder" "$all_programs"

# --- Case 3: into a folder of the user's choice (/D=, last and unquoted) --------
mode_name="the current user" mode_switch=/CurrentUser
chosen='C:\Tools\ConvertTest'
status=0
wine "$installer" /S "/D=$chosen" || status=$?
[ $status -eq 0 ] || fail "$(basename "$installer") /S /D=$chosen ended with $status"
wait_for_session
check_installed HKCU "$chosen" "$user_programs" "$current"
uninstall HKCU
check_removed HKCU "$chosen" "$user_programs"
