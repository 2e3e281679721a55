/*
 * Keeps a table of faults keyed by request path and carries out the ones that damage a JSON
 * answer. The table's methods hold one mutex, and take hands out a copy, so the caller acts on a
 * fault without the lock. applyMemberFault edits a parsed document in place, while breakJson works
 * on the serialised text.
 */
#include "Faults.h"

#include <cstdlib>
#include <vector>

namespace webservice {

void FaultTable::set(const std::string& path, const Fault& fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    Fault f = fault;
    // Values out of range are clamped, not refused: a delay of -5 becomes 0 and 20000 becomes
    // 10000. A negative times becomes 0, which means until cleared.
    if (f.delayMs < 0)
        f.delayMs = 0;
    if (f.delayMs > kMaxDelayMs)
        f.delayMs = kMaxDelayMs;
    if (f.times < 0)
        f.times = 0;
    faults_[path] = f;
}

void FaultTable::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultTable::take(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = faults_.find(path);
    if (it == faults_.end())
        it = faults_.find(kAllPaths);
    if (it == faults_.end())
        return std::nullopt;
    Fault f = it->second;
    // With times 2 the first take leaves 1 and the second reaches 0 and erases the entry, after
    // which a kAllPaths entry can match this path. The copy in f comes first because erase
    // invalidates the iterator.
    if (it->second.times > 0 && --it->second.times == 0)
        faults_.erase(it);
    return f;
}

namespace {

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets an empty path or a trailing dot yield one last empty part, so the result is
    // never empty and the caller may use back().
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        if (dot == std::string::npos)
            dot = path.size();
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

bool isIndex(const std::string& s) {
    // Nine digits at most, so the index fits a 32-bit SizeType.
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace

bool applyMemberFault(const Fault& fault, rapidjson::Document& doc) {
    if (fault.member.empty())
        return false;
    std::vector<std::string> parts = splitPath(fault.member);
    rapidjson::Value* parent = &doc;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        // Objects are tested first: "0" is a member name inside an object and an index only inside
        // an array.
        if (parent->IsObject()) {
            auto m = parent->FindMember(parts[i].c_str());
            if (m == parent->MemberEnd())
                return false;
            parent = &m->value;
        } else if (parent->IsArray() && isIndex(parts[i])) {
            size_t idx = std::strtoul(parts[i].c_str(), nullptr, 10);
            if (idx >= parent->Size())
                return false;
            parent = &(*parent)[static_cast<rapidjson::SizeType>(idx)];
        } else {
            return false;
        }
    }
    const std::string& last = parts.back();
    rapidjson::Value* target = nullptr;
    if (parent->IsObject()) {
        auto m = parent->FindMember(last.c_str());
        if (m == parent->MemberEnd())
            return false;
        if (fault.kind == FaultKind::RemoveMember) {
            parent->RemoveMember(m);
            return true;
        }
        target = &m->value;
    } else if (parent->IsArray() && isIndex(last)) {
        size_t idx = std::strtoul(last.c_str(), nullptr, 10);
        if (idx >= parent->Size())
            return false;
        if (fault.kind == FaultKind::RemoveMember) {
            parent->Erase(parent->Begin() + idx);
            return true;
        }
        target = &(*parent)[static_cast<rapidjson::SizeType>(idx)];
    } else {
        return false;
    }
    if (fault.kind != FaultKind::RetypeMember)
        return false;
    // A number becomes its text, anything else a number: the same data, the wrong kind.
    if (target->IsNumber()) {
        // Signed is tried first; the unsigned branch is left with integers above the int64_t
        // maximum.
        std::string text = target->IsInt64()    ? std::to_string(target->GetInt64())
                           : target->IsUint64() ? std::to_string(target->GetUint64())
                                                : std::to_string(target->GetDouble());
        target->SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), doc.GetAllocator());
    } else if (target->IsString()) {
        // strtoll takes the leading digits, so "12ab" becomes 12 and "abc" becomes 0.
        int64_t v = std::strtoll(target->GetString(), nullptr, 10);
        target->SetInt64(v);
    } else {
        target->SetInt(1);
    }
    return true;
}

std::string breakJson(const std::string& json) {
    if (json.size() < 2)
        return "{";
    // The 7 characters of {"a":1} are cut to the first 3, {"a.
    return json.substr(0, json.size() / 2);
}

}  // namespace webservice
