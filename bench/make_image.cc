// Writes `size` pseudo-random bytes (fixed seed) to standard output.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_image SIZE SEED\n");
    return 2;
  }
  uint64_t size = std::strtoull(argv[1], nullptr, 0);
  // The | 1 makes the state odd and so never zero; a zero state would stay zero under xorshift and
  // give all-zero bytes.
  uint64_t state = std::strtoull(argv[2], nullptr, 0) | 1;
  std::vector<unsigned char> bytes(size);
  for (auto& byte : bytes) {
    state ^= state << 13;  // xorshift64
    state ^= state >> 7;
    state ^= state << 17;
    // Each byte takes bits 32 to 39 of the state.
    byte = static_cast<unsigned char>(state >> 32);
  }
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  return 0;
}
