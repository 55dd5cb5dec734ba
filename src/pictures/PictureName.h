#pragma once

#include <ostream>
#include <string>
#include <string_view>

// The name of one of the game's pictures, as the drawer knows it. The game takes its names
// from the constants in namespace picture (pictures/PictureNames.h, written from
// assets/pictures.txt), so a mistyped name does not compile instead of drawing nothing and
// leaving a line in the log. A plain string literal does not turn into one by accident:
// making one from a literal is spelled out, and comparing one with a literal does not
// compile. The drawer still takes plain strings; a name turns into one where it is drawn.
class PictureName {
  public:
    explicit constexpr PictureName(const wchar_t* text_) : text(text_) {}

    constexpr const wchar_t* c_str() const { return text; }
    operator std::wstring() const { return text; }

    friend bool operator==(PictureName a, PictureName b) { return std::wstring_view(a.text) == b.text; }
    friend bool operator!=(PictureName a, PictureName b) { return !(a == b); }
    // What the drawer was given, in tests and tools.
    friend bool operator==(const std::wstring& a, PictureName b) { return a == b.text; }
    friend bool operator==(PictureName a, const std::wstring& b) { return b == a.text; }
    friend bool operator!=(const std::wstring& a, PictureName b) { return !(a == b); }
    friend bool operator!=(PictureName a, const std::wstring& b) { return !(a == b); }
    // A literal is exactly what the constants are there to replace.
    friend bool operator==(const wchar_t*, PictureName) = delete;
    friend bool operator==(PictureName, const wchar_t*) = delete;
    friend bool operator!=(const wchar_t*, PictureName) = delete;
    friend bool operator!=(PictureName, const wchar_t*) = delete;

    // Names are letters and digits (the table allows nothing else), so they narrow exactly.
    friend std::ostream& operator<<(std::ostream& out, PictureName name) {
        for (const wchar_t* c = name.text; *c; ++c)
            out << static_cast<char>(*c);
        return out;
    }
    friend std::wostream& operator<<(std::wostream& out, PictureName name) { return out << name.text; }

  private:
    const wchar_t* text;
};
