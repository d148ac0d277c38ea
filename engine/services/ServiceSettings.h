#pragma once
// Settings of the platform services given on the command line (`--ads-server URL`); empty when
// not given.
#include <string>

namespace eng {

struct ServiceSettings {
    static inline std::string adsServer;
};

}  // namespace eng
