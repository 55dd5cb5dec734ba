/*
 * Keeps the program's one name in a function-local static, built on first use.
 */
#include "app/Application.h"

namespace {
std::wstring& nameStore() {
    static std::wstring name;
    return name;
}
} // namespace

const std::wstring& applicationName() {
    return nameStore();
}

void setApplicationName(const std::wstring& name) {
    nameStore() = name;
}
