/*
 * Fills buffer with each byte of message, its NUL included, XORed with table sums, then returns
 * buffer[3].
 */
#include <string.h>
static const char message[] = "HELLO, WORLD";
static const unsigned char table[] = {1, 2, 4, 8, 16, 32, 64, 128};
unsigned char buffer[32];
static unsigned char sum(unsigned char n) {
  unsigned char i, s = 0;
  for (i = 0; i < n; ++i) s += table[i & 7];
  return s;
}
int main(void) {
  unsigned char i;
  for (i = 0; i < sizeof message; ++i) buffer[i] = message[i] ^ sum(i);
  return buffer[3];
}
