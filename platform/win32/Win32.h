// The Win32 API for the backend's sources.
#pragma once

#include "WindowsApi.h"
#include <commctrl.h>
