#pragma once
// Text operations for names and messages: trimming, replacing, a word filter, the name check,
// placeholder substitution, splitting and ASCII case. Text is bytes; bytes 128 to 255 count as negative.
#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

class StringCheck {
public:
    // The most a filter file gives; the rest of a longer file is not read.
    static constexpr size_t kBadWordsBytes = 204800;

    static std::string& Trim(std::string& text);
    static std::string& trim1(std::string& text);
    // Every occurrence, left to right; inserted text is not searched again. An empty search changes nothing.
    static void replace_all1(std::string& text, const std::string& from, const std::string& to);
    static std::string& Replace(std::string& text, const char* from, const std::string& to);

    static bool IsPunc(char c);
    // True when no filter word occurs in the text.
    static bool CheckFilterString(const std::string& text);
    static bool CheckName(const std::string& name);
    // Each filter word becomes "**", whatever its length.
    static void ReplaceFilterStrings(std::string* text);
    static void AddFilterString(std::string& word);
    // Appends the "/"-separated words of the file; false when it cannot be opened.
    static bool ReadBadWords(const char* path);

    // For each of the first count type characters: a placeholder (const char*), then by the type an int
    // ('i'), a long long ('l') or a const char* ('s') that replaces it; any other type takes nothing more.
    static void ReplaceVaParams(std::string& text, const char* types, va_list args, int count);

    // In place: every separator becomes a NUL; one more piece than separators, empty pieces included.
    static void SplitChars(char* buffer, char separator, std::vector<char*>& out);
    // Copies of the pieces between separators, the last one possibly empty.
    static void SplitString(std::string& text, std::string& separator, std::vector<std::string>* out);

    // ASCII letters only; bytes 128 to 255 stay.
    static void ToLower(char* text);
    static void ToUpper(char* text);
    static void DateString(char* buffer, long time);

    static std::vector<std::string> _filter_strings;
};
