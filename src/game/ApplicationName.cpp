#include "app/Application.h"

// Names the window, the usage text and the per-user settings folder.
const std::wstring applicationName = L"Saltmarrow";
