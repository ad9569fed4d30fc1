// The buttons of controller 1 as a player presses them, frame by frame,
// and the two controllers' shift registers that the program reads.
#ifndef QUARNEL_CPU_NES_PLAYER_H_
#define QUARNEL_CPU_NES_PLAYER_H_

#include <cstdint>

// Buttons in the order a controller reports them: bit 0 A, then B,
// Select, Start, Up, Down, Left, Right.
const uint8_t kButtonStart = 0x08;

// Nothing for the first three seconds (the title), then Start pressed
// for 4 frames each second and, between the presses, a pseudo-random set
// of the other buttons held for 8 frames. tests/real/record.js presses
// the same in jsnes.
class Player {
 public:
  void power_on() { random_ = 12345; others_ = 0; }
  // The buttons held in `frame` (counted from 0 at power-on); frames are
  // asked for in order.
  uint8_t buttons_in(uint32_t frame);

 private:
  uint32_t random_ = 12345;
  uint8_t others_ = 0;
};

// $4016 and $4017 as read: while the strobe is high the first button,
// after it falls one button a read, then ones.
class Controllers {
 public:
  void power_on() { strobe_ = false; shift_[0] = shift_[1] = 0; held_ = 0; }
  void hold(uint8_t buttons) { held_ = buttons; }
  void write_strobe(uint8_t value);
  // Controller `which` (0 or 1), with the open bus's $40 above the bit.
  uint8_t read(int which);

 private:
  bool strobe_ = false;
  uint8_t held_ = 0;
  uint16_t shift_[2] = {};
};

#endif  // QUARNEL_CPU_NES_PLAYER_H_
