/*
 * Offers byte-level text helpers around one shared list of filter words, which ReadBadWords and
 * AddFilterString fill and the name check and word replacement read. Nothing here shortens the
 * list, and an empty one lets every text through the filter. It has no lock, so fill it before
 * other threads use it. Many of the helpers change the caller's string in place.
 */
#include "StringCheck.h"

#include <cstdio>
#include <memory>

std::vector<std::string> StringCheck::_filter_strings;

namespace {

const char kReplacedWord[] = "**";
const char kReadFailLine[] = "StringCheck::ReadBadWords Fail";

// A null text reads as the empty text.
std::string textOf(const char* text) {
    return text ? std::string(text) : std::string();
}

}  // namespace

std::string& StringCheck::Trim(std::string& text) {
    return trim1(text);
}

// Strips the space character alone; tabs and line breaks stay.
std::string& StringCheck::trim1(std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();  // spaces only
        return text;
    }
    const size_t last = text.find_last_not_of(' ');
    // For "  ab " first is 2 and last is 3, which keeps 2 bytes.
    text = text.substr(first, last - first + 1);
    return text;
}

void StringCheck::replace_all1(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return;
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos)) {
        text.replace(pos, from.size(), to);
        // Without this step, replacing "a" with "aa" would never end.
        pos += to.size();
    }
}

std::string& StringCheck::Replace(std::string& text, const char* from, const std::string& to) {
    replace_all1(text, textOf(from), to);
    return text;
}

bool StringCheck::IsPunc(char c) {
    const signed char s = static_cast<signed char>(c);
    if (s <= 0)
        return false;  // NUL and every byte from 128 up
    // Spaces, underscores and control characters count as punctuation too, so CheckName refuses
    // them, while the bytes of UTF-8 Chinese text pass.
    const bool alnum = (s >= '0' && s <= '9') || (s >= 'A' && s <= 'Z') || (s >= 'a' && s <= 'z');
    return !alnum;
}

bool StringCheck::CheckFilterString(const std::string& text) {
    for (const std::string& word : _filter_strings) {
        // Matches inside longer words and by exact case: "cat" rejects "concatenate" but not
        // "CAT".
        if (text.find(word) != std::string::npos)
            return false;
    }
    return true;
}

bool StringCheck::CheckName(const std::string& name) {
    if (name.empty())
        return false;
    for (char c : name) {
        if (IsPunc(c))
            return false;
    }
    return CheckFilterString(name);
}

void StringCheck::ReplaceFilterStrings(std::string* text) {
    if (!text)
        return;
    // Words apply in list order to the already changed text: with "ab" ahead of "abc", the text
    // "abc" becomes "**c".
    for (const std::string& word : _filter_strings) replace_all1(*text, word, kReplacedWord);
}

void StringCheck::AddFilterString(std::string& word) {
    _filter_strings.push_back(word);
}

bool StringCheck::ReadBadWords(const char* path) {
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) {
        std::printf("%s\n", kReadFailLine);
        return false;
    }
    // One byte more than is read, so a full buffer still ends with a NUL and the split stays inside it.
    std::unique_ptr<char[]> buffer(new char[kBadWordsBytes + 1]());
    const size_t got = std::fread(buffer.get(), 1, kBadWordsBytes, file);
    std::fclose(file);
    buffer[got] = '\0';
    std::vector<char*> pieces;
    // Only the slash separates words, so a line break in the file becomes part of a word.
    SplitChars(buffer.get(), '/', pieces);
    for (char* piece : pieces) {
        // An empty word occurs in every text and would make CheckFilterString reject them all.
        if (*piece == '\0')
            continue;
        std::string word(piece);
        AddFilterString(word);
    }
    return true;
}

void StringCheck::ReplaceVaParams(std::string& text, const char* types, va_list args, int count) {
    if (!types)
        return;
    for (int i = 0; i < count; ++i) {
        // Read for each entry, even one of unknown type, to keep later arguments in step. types
        // must hold at least count characters.
        const char* placeholder = va_arg(args, const char*);
        char number[32];
        switch (types[i]) {
            case 'i':
                std::snprintf(number, sizeof number, "%d", va_arg(args, int));
                Replace(text, placeholder, number);
                break;
            case 'l':
                std::snprintf(number, sizeof number, "%lld", va_arg(args, long long));
                Replace(text, placeholder, number);
                break;
            case 's':
                // A null value removes the placeholder from the text.
                Replace(text, placeholder, textOf(va_arg(args, const char*)));
                break;
            default:
                break;
        }
    }
}

void StringCheck::SplitChars(char* buffer, char separator, std::vector<char*>& out) {
    if (!buffer)
        return;
    char* start = buffer;
    for (char* p = buffer; *p; ++p) {
        if (*p == separator) {
            *p = '\0';
            // The pieces point into the buffer, which must outlive them; "a//b" gives "a", "" and
            // "b".
            out.push_back(start);
            start = p + 1;
        }
    }
    out.push_back(start);
}

void StringCheck::SplitString(std::string& text, std::string& separator, std::vector<std::string>* out) {
    if (!out)
        return;
    size_t pos = 0;
    // An empty separator would match forever without advancing, so the whole text becomes one
    // piece. With "," the text "a,b," gives "a", "b" and "".
    if (!separator.empty()) {
        for (size_t match = text.find(separator); match != std::string::npos;
             match = text.find(separator, pos)) {
            out->push_back(text.substr(pos, match - pos));
            pos = match + separator.size();  // past the whole separator
        }
    }
    out->push_back(text.substr(pos));
}

// Compares ranges itself because the library's tolower depends on the locale and is undefined for
// most negative values.
void StringCheck::ToLower(char* text) {
    for (char* p = text; p && *p; ++p) {
        if (*p >= 'A' && *p <= 'Z')
            *p = static_cast<char>(*p - 'A' + 'a');
    }
}

void StringCheck::ToUpper(char* text) {
    for (char* p = text; p && *p; ++p) {
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
    }
}

void StringCheck::DateString(char* /*buffer*/, long /*time*/) {}
