/*
 * Generates controller 1's presses from the frame number and models the $4016/$4017 shift
 * registers that report them bit by bit.
 */
#include "cpu/nes_player.h"

namespace {

// A, B, Select, Up, Down, Left, Right: the buttons besides Start.
const uint8_t kOtherButtons[7] = {0x01, 0x02, 0x04, 0x10, 0x20, 0x40, 0x80};
const uint32_t kTitleFrames = 180;

}  // namespace

uint8_t Player::buttons_in(uint32_t frame) {
  if (frame < kTitleFrames) return 0;
  bool start = frame % 60 < 4;
  // Buttons are rerolled only every 8th frame. At frame 300 (Start held, 300 % 8 = 4), Start joins
  // the set rolled at frame 296.
  if (frame % 8 == 0) {
    random_ = (random_ * 1103515245u + 12345u) & 0x7FFFFFFFu;
    others_ = 0;
    for (int i = 0; i < 7; ++i) {
      if (!start && ((random_ >> (8 + i)) & 1)) others_ |= kOtherButtons[i];
    }
  }
  return static_cast<uint8_t>(others_ | (start ? kButtonStart : 0));
}

void Controllers::write_strobe(uint8_t value) {
  strobe_ = (value & 1) != 0;
  if (strobe_) {
    shift_[0] = held_;
    shift_[1] = 0;
  }
}

uint8_t Controllers::read(int which) {
  uint16_t& shift = shift_[which & 1];
  if (strobe_) shift = which == 0 ? held_ : 0;
  uint8_t bit = shift & 1;
  if (!strobe_) shift = static_cast<uint16_t>((shift >> 1) | 0x80);
  return static_cast<uint8_t>(0x40 | bit);
}
