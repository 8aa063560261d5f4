#include "driver/FbHeader.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace veq::fb {

namespace {

// The first page of an ODS 12 file: page type 1, then after the 16-byte page
// head the page size and the ODS version (the high bit marks Firebird's), and
// at byte 42 the flags, in the byte order of the machine that wrote it.
constexpr unsigned char kHeaderPage = 1;
constexpr size_t kOdsOffset = 18;
constexpr size_t kFlagsOffset = 42;
constexpr uint16_t kOds12 = 0x800C;
constexpr uint16_t kReadOnly = 0x20;

} // namespace

TAccessMode FlaggedAccessMode(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return TAccessMode::Unknown;
    unsigned char head[kFlagsOffset + 2] = {};
    size_t got = 0;
    while (got < sizeof head) {
        const ssize_t n = read(fd, head + got, sizeof head - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    close(fd);
    uint16_t ods = 0, flags = 0;
    std::memcpy(&ods, head + kOdsOffset, sizeof ods);
    std::memcpy(&flags, head + kFlagsOffset, sizeof flags);
    if (got < sizeof head || head[0] != kHeaderPage || ods != kOds12)
        return TAccessMode::Unknown;
    return (flags & kReadOnly) != 0 ? TAccessMode::ReadOnly : TAccessMode::ReadWrite;
}

} // namespace veq::fb
