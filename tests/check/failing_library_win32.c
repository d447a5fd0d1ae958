/* A time library for the Windows build with Quilvex's three exports: Quilvex's
 * own answers (Quilvex.dll beside it, bound when first called), except for one
 * record where CONVERT_TEST_FAULT says: "crash" ends the process at
 * clocaltime of -1, "hang" never returns from clocaltime of 1, and "spawn"
 * starts a process at clocaltime of 0 that would outlive the caller, then
 * hangs at 1. check's tests hold it against the C run-time. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "quilvex.h"

typedef int32_t(QUILVEX_CALL *Operation)(TTimeRec *rec, int32_t *timeVal);

static int Fault(const char *name) {
    const char *fault = getenv("CONVERT_TEST_FAULT");
    return fault != NULL && strcmp(fault, name) == 0;
}

static Operation Quilvex(const char *name) {
    HMODULE module = LoadLibraryW(L"Quilvex.dll");
    return module != NULL ? (Operation)(void (*)(void))GetProcAddress(module, name) : NULL;
}

/* The program that loaded the library, started again with its standard input
 * on a pipe whose write end it holds itself: it waits there for ever. */
static void Spawn(void) {
    wchar_t program[32768];
    const DWORD length = GetModuleFileNameW(NULL, program, 32768);
    if (length == 0 || length >= 32768) return;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, NULL, TRUE};
    HANDLE read = NULL, write = NULL;
    if (!CreatePipe(&read, &write, &inherited, 0)) return;
    STARTUPINFOW startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read;
    startup.hStdOutput = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started;
    wchar_t command[32800] = L"\"";
    wcscat(command, program);
    wcscat(command, L"\" --check-worker");
    if (CreateProcessW(program, command, NULL, NULL, TRUE, CREATE_NO_WINDOW, NULL, NULL, &startup, &started)) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
}

QUILVEX_API int32_t QUILVEX_CALL clocaltime(TTimeRec *rec, int32_t *timeVal) {
    static Operation quilvex = NULL;
    if (timeVal != NULL) {
        if (Fault("crash") && *timeVal == -1) {
            int *volatile nowhere = NULL;
            *nowhere = 1;
        }
        if (Fault("spawn") && *timeVal == 0) Spawn();
        if ((Fault("hang") || Fault("spawn")) && *timeVal == 1)
            for (;;) Sleep(INFINITE);
    }
    if (quilvex == NULL) quilvex = Quilvex("clocaltime");
    return quilvex != NULL ? quilvex(rec, timeVal) : 0;
}

QUILVEX_API int32_t QUILVEX_CALL cgmtime(TTimeRec *rec, int32_t *timeVal) {
    static Operation quilvex = NULL;
    if (quilvex == NULL) quilvex = Quilvex("cgmtime");
    return quilvex != NULL ? quilvex(rec, timeVal) : 0;
}

QUILVEX_API int32_t QUILVEX_CALL cmktime(TTimeRec *rec, int32_t *timeVal) {
    static Operation quilvex = NULL;
    if (quilvex == NULL) quilvex = Quilvex("cmktime");
    return quilvex != NULL ? quilvex(rec, timeVal) : 0;
}
