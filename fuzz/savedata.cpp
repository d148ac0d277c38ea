// The save demonstration reads SaveData.xml from the data folder: any bytes must read or be
// refused with a reason, and what reads must write back and read again the same.
#include <cmath>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "game/devtools/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto d = UserData::FromXml(fuzz::Text(data, size), error);
    if (!d) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(std::isfinite(d->_iUser.x) && std::isfinite(d->_iUser.y) && std::isfinite(d->_iUser.z));
    FUZZ_CHECK(d->_iUser.name.size() <= UserData::kMaxName);
    auto again = UserData::FromXml(d->ToXml(), error);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->_iUser.x == d->_iUser.x && again->_iUser.y == d->_iUser.y && again->_iUser.z == d->_iUser.z);
    return 0;
}
