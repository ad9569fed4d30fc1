// What an instruction does to A, X, Y and the memory it addresses, for
// the passes that follow where a value came from.
#ifndef QUARNEL_CPU_REGISTER_EFFECTS_H_
#define QUARNEL_CPU_REGISTER_EFFECTS_H_

#include <cstdint>

#include "cpu/opcode_table.h"

enum class RegisterEffect : uint8_t {
  None,
  LoadA, LoadX, LoadY, LoadAX,     // from memory or an immediate
  StoreA, StoreX, StoreY,
  AToX, AToY, XToA, YToA,
  PushA, PullA, PushTwo,           // PushTwo: JSR's and PHP's stack bytes
  ClearA, ClearX, ClearY, ClearAX,  // a value made, not moved
  ClearMemory,                     // INC, DEC, shifts there and the like
  ClearAMemory,                    // SLO, RLA, SRE: memory, then A from it
};

// What the opcode does to A, X, Y and memory, worked out from its
// operation's registers; the NMOS opcodes (the unofficial ones too) unless
// `set` is the 65C02's. ADC and SBC leave A as what it was: a pointer's
// byte plus an offset is still that pointer's byte.
RegisterEffect register_effect(uint8_t opcode, InstructionSet set);

// Whether `effect` gives register `r` (0 A, 1 X, 2 Y) another value.
bool writes_register(RegisterEffect effect, int r);

// LDA #, LDX # or LDY #, for register `r` (0 A, 1 X, 2 Y).
bool loads_immediate(uint8_t opcode, InstructionSet set, int r);

#endif  // QUARNEL_CPU_REGISTER_EFFECTS_H_
