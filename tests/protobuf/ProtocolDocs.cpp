/*
 * Turns the text of a protocol document into plain records of messages, enums, command rows and
 * configuration tables. loadDoc() fetches the text, and each parser then walks it line by line on
 * its own, keeping only the section number of the last heading and a little state of its own. That
 * number decides which lines count, and regular expressions pick out the cells; lines that do not
 * match are passed over silently. The parsers share no mutable state, so they can run in any order
 * on the same text.
 */
#include "ProtocolDocs.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace prototest {
namespace {

// Blank lines are kept as empty strings, while a line feed at the very end adds no extra line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Section number of a numbered heading line, or "".
std::string sectionOf(const std::string& line) {
    // "# Part 1.102: Base" gives "1.102"; a heading of another form gives "" and so leaves the
    // caller in its current section.
    static const std::regex heading(R"(^# Part ([0-9]+\.[0-9]+):)");
    std::smatch m;
    return std::regex_search(line, m, heading) ? m[1].str() : std::string();
}

// Doubles as the list of sections that hold messages: docMessages() skips a section with no entry
// here, so a new message section must be added to this map to be read.
std::string packageOf(const std::string& section) {
    static const std::map<std::string, std::string> packages = {
        {"1.102", "base"},      {"1.103", "agent_msg"}, {"1.106", "db"},        {"1.107", "db"},
        {"1.108", "db"},        {"1.109", "db"},        {"1.110", "db"},        {"2.102", "logic_msg"},
        {"2.103", "logic_msg"}, {"2.104", "logic_msg"}, {"2.105", "logic_msg"}, {"2.106", "logic_msg"},
        {"2.107", "logic_msg"}, {"2.108", "logic_msg"}, {"2.109", "logic_msg"}, {"2.110", "logic_msg"}};
    auto it = packages.find(section);
    return it == packages.end() ? std::string() : it->second;
}

}  // namespace

bool docsRequired() {
    const char* ci = std::getenv("CI");
    // Only the exact text "true" counts; an unset variable or another value such as "1" gives
    // false.
    return ci && std::string(ci) == "true";
}

std::optional<std::string> loadDoc(const std::string& fileName) {
    const char* root = std::getenv("PELORIN_SOURCE_DIR");
    // Without the variable the path is relative to the working directory, so the result then
    // depends on where the test program is started.
    std::string dir = root ? std::string(root) + "/../shared/spec/" : std::string("../shared/spec/");
    std::ifstream in(dir + fileName, std::ios::binary);
    // Only a file that cannot be opened gives no value; an empty file gives an empty string.
    if (!in)
        return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<DocMessage> docMessages(const std::string& text) {
    static const std::regex header(R"(^\*\*`([A-Za-z0-9_]+)`\*\*(.*)$)");
    static const std::regex row(
        R"(^\| *([0-9]+) *\| *`(required|optional|repeated)` *\| *`([A-Za-z0-9_.]+)` *\| *`([A-Za-z0-9_]+)` *\|)");
    // Record lists are described in prose: "one field: 1, `repeated`, `db.X`, `rows`".
    static const std::regex listProse(R"(1, `?repeated`?,? `(db\.[A-Za-z0-9_]+)`,? `rows`)");
    std::vector<DocMessage> out;
    std::string section;
    // True from a message's header until the next numbered heading. Table rows are taken only
    // while it is set, which keeps rows in front of the first header out and guarantees that
    // out.back() exists.
    bool open = false;
    for (const std::string& line : splitLines(text)) {
        std::string s = sectionOf(line);
        if (!s.empty()) {
            section = s;
            open = false;
            continue;
        }
        std::string package = packageOf(section);
        // Also covers the lines before the first heading, where the section is still empty.
        if (package.empty())
            continue;
        std::smatch m;
        // rfind() with position 0 tests only the start of the line, a cheap filter before the
        // costlier expression.
        if (line.rfind("**`", 0) == 0 && std::regex_search(line, m, header)) {
            DocMessage msg;
            msg.section = section;
            msg.fullName = package + "." + m[1].str();
            std::string rest = m[2].str();
            std::smatch l;
            // A message described this way has no table row for its field, so the field is built
            // from the prose: number 1, repeated, the type found there, and the name "rows".
            if (std::regex_search(rest, l, listProse))
                msg.fields.push_back({1, "repeated", l[1].str(), "rows"});
            out.push_back(msg);
            open = true;
            continue;
        }
        // "| 2 | `optional` | `int32` | `level` |" becomes {2, "optional", "int32", "level"}. A
        // table's title and separator rows fall out because the first cell must be a number.
        if (open && line.rfind("| ", 0) == 0 && std::regex_search(line, m, row)) {
            out.back().fields.push_back({std::stoi(m[1].str()), m[2].str(), m[3].str(), m[4].str()});
        }
    }
    return out;
}

std::vector<DocEnum> docEnums(const std::string& text) {
    static const std::regex pair(R"(`([A-Za-z0-9_]+)` ([0-9]+))");
    static const std::regex logicEnum(R"(^\*\*`([A-Za-z]+)`\*\* \(([0-9]+) names\): (.*)$)");
    static const std::regex errorRow(R"(^\| ([0-9]+) \| `(ERROR_[A-Z_]+)` \|$)");
    // Both are created up front, so they are returned, possibly without values, even when the text
    // holds none of their lines.
    DocEnum cmd{"game_cmd.GameCmd", {}};
    DocEnum err{"game_error.ErrorCode", {}};
    std::vector<DocEnum> logic;
    std::string section;
    bool inCommands = false;
    for (const std::string& line : splitLines(text)) {
        std::string s = sectionOf(line);
        if (!s.empty())
            section = s;
        std::smatch m;
        if (section == "1.104") {
            // The flag is updated before it is tested, so the opening line is itself searched for
            // names, while the closing line is not.
            if (line.rfind("Login commands, 100000", 0) == 0)
                inCommands = true;
            if (line.rfind("Names and values that the schema fixes", 0) == 0)
                inCommands = false;
            if (!inCommands)
                continue;
            // A line may hold several pairs: "`A` 1, `B` 2" adds two values in reading order.
            for (auto it = std::sregex_iterator(line.begin(), line.end(), pair); it != std::sregex_iterator();
                 ++it) {
                std::string name = (*it)[1].str();
                cmd.values.emplace_back(name, std::stoi((*it)[2].str()));
                // The two outer markers stand in the prose, not in the lists.
                if (name == "PLAYER_TO_AGENT_CMD_MAX")
                    cmd.values.emplace_back("TO_LOGIC_CMD_MIN", 110000);
                // Each marker is added directly behind the name it follows, because callers rely
                // on declaration order.
                if (name == "ACTIVE_CMD_MAX")
                    cmd.values.emplace_back("TO_LOGIC_CMD_MAX", 190000);
            }
        } else if (section == "1.103" && std::regex_search(line, m, errorRow)) {
            // The table puts the number first and the name second, hence the swapped groups.
            err.values.emplace_back(m[2].str(), std::stoi(m[1].str()));
        } else if (section == "2.101" && std::regex_search(line, m, logicEnum)) {
            DocEnum e{"logic_msg." + m[1].str(), {}};
            // The iterator refers to the string it searches, so the group is copied into a
            // variable that outlives the loop.
            std::string list = m[3].str();
            for (auto it = std::sregex_iterator(list.begin(), list.end(), pair); it != std::sregex_iterator();
                 ++it)
                e.values.emplace_back((*it)[1].str(), std::stoi((*it)[2].str()));
            logic.push_back(e);
        }
    }
    // The order is fixed whatever the order of the sections in the text: commands, errors, then
    // the logic enums as they were found.
    std::vector<DocEnum> out{cmd, err};
    out.insert(out.end(), logic.begin(), logic.end());
    return out;
}

std::vector<DocMapRow> docProtocolMap(const std::string& text) {
    // The name cell may hold two names for one number ("`WAR_QUSHI`, `WAR_QUSHI_RESP`").
    static const std::regex row(R"(^\| ([0-9]+) \| `([A-Za-z0-9_]+)`((?:, `[A-Za-z0-9_]+`)*) \| ([^|]*) \|)");
    static const std::regex alias(R"(`([A-Za-z0-9_]+)`)");
    static const std::regex typeName(R"(`((base|agent_msg|db|logic_msg)\.[A-Za-z0-9_]+)`)");
    std::vector<DocMapRow> out;
    std::string section;
    for (const std::string& line : splitLines(text)) {
        std::string s = sectionOf(line);
        if (!s.empty())
            section = s;
        std::smatch m;
        if (section != "1.105" || !std::regex_search(line, m, row))
            continue;
        DocMapRow r;
        r.number = std::stoi(m[1].str());
        r.names.push_back(m[2].str());
        // For two names this holds ", `WAR_QUSHI_RESP`", from which the loop takes the second
        // name; for a single name it is empty and the loop adds nothing.
        std::string more = m[3].str();
        for (auto it = std::sregex_iterator(more.begin(), more.end(), alias); it != std::sregex_iterator();
             ++it)
            r.names.push_back((*it)[1].str());
        std::string body = m[4].str();
        // Only names with one of the four package prefixes count, so a cell of plain words leaves
        // bodyTypes empty.
        for (auto it = std::sregex_iterator(body.begin(), body.end(), typeName); it != std::sregex_iterator();
             ++it)
            r.bodyTypes.push_back((*it)[1].str());
        out.push_back(r);
    }
    return out;
}

std::vector<DocMessage> docConfigMessages(const std::string& text) {
    static const std::regex row(
        R"(^\| `([A-Za-z]+)` \| ([0-9]+) \| (required|optional) \| (int32|string) \| `([a-z0-9_]+)` \|$)");
    std::vector<DocMessage> rows;
    std::string section;
    for (const std::string& line : splitLines(text)) {
        std::string s = sectionOf(line);
        if (!s.empty())
            section = s;
        std::smatch m;
        if (section != "7.101" || !std::regex_search(line, m, row))
            continue;
        std::string full = "config_msg." + m[1].str();
        // Neighbouring rows with the same table name form one message; a different name starts the
        // next. The rows of a table must therefore stand together.
        if (rows.empty() || rows.back().fullName != full)
            rows.push_back({section, full, {}});
        rows.back().fields.push_back({std::stoi(m[2].str()), m[3].str(), m[4].str(), m[5].str()});
    }
    std::vector<DocMessage> out = rows;
    // Reads from rows while appending to out, so the growing vector is never the one being
    // iterated. A table "X" gives "config_msg.XList" with one repeated field, number 1, named
    // "list".
    for (const DocMessage& r : rows)
        out.push_back({r.section, r.fullName + "List", {{1, "repeated", r.fullName, "list"}}});
    return out;
}

}  // namespace prototest
