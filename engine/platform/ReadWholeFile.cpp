/*
 * Reads a file in chunks of up to 16 KiB until end of file, giving up as soon as the limit is
 * passed; both failure paths inside the loop drop the partial bytes and close the descriptor.
 */
#include "engine/platform/ReadWholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

FileRead ReadWholeFile(const std::string& path, size_t maxBytes) {
  FileRead r;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    r.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
    r.error = path + ": " + std::strerror(errno);
    return r;
  }
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.status = FileRead::Status::Failed;
      r.error = path + ": " + std::strerror(errno);
      r.bytes.clear();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    // Never below 1, as the size check keeps bytes within maxBytes. With a limit of 20000 and
    // 16384 bytes held, room is 3617, so a full second chunk is cut to reach 20001 and fails.
    const size_t room = maxBytes + 1 - r.bytes.size();
    r.bytes.append(buffer, std::min(static_cast<size_t>(n), room));
    if (r.bytes.size() > maxBytes) {
      r.status = FileRead::Status::TooLarge;
      r.error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
      r.bytes.clear();
      r.bytes.shrink_to_fit();
      ::close(fd);
      return r;
    }
  }
  ::close(fd);
  r.status = FileRead::Status::Ok;
  return r;
}

}  // namespace engine
