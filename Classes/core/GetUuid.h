#pragma once
// Device identifiers from the host activity, asked afresh on every call.
#include <string>

class GetUuid {
public:
    static GetUuid* getInstance();
    std::string getDevUUID() { return AndroidUUID(); }
    std::string getDeviceid() { return AndroidDeviceid(); }
    std::string getSim() { return AndroidSim(); }

    std::string AndroidUUID();
    std::string AndroidDeviceid();
    std::string AndroidSim();

private:
    GetUuid() = default;
};
