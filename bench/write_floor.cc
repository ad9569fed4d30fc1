// The floor of writing a listing: reads FILE into memory, then times only
// creating OUTPUT, writing the bytes in 64 KiB writes and closing it.
// Prints the microseconds taken.
//   write_floor FILE OUTPUT
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_floor FILE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  unlink(argv[2]);
  auto started = std::chrono::steady_clock::now();
  int descriptor = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (descriptor < 0) return 1;
  for (size_t at = 0; at < bytes.size(); at += 65536) {
    size_t length = bytes.size() - at < 65536 ? bytes.size() - at : 65536;
    if (write(descriptor, bytes.data() + at, length) !=
        static_cast<ssize_t>(length)) {
      return 1;
    }
  }
  if (close(descriptor) != 0) return 1;
  auto took = std::chrono::steady_clock::now() - started;
  std::printf("%lld\n", static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::microseconds>(
                                took)
                                .count()));
  return 0;
}
