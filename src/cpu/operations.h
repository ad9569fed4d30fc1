// What each instruction does, apart from how it is encoded: one row per
// operation, which the opcode rows name.
#ifndef QUARNEL_CPU_OPERATIONS_H_
#define QUARNEL_CPU_OPERATIONS_H_

#include <cstdint>

// One value per instruction kind of either set.
enum class Operation : uint8_t {
  ADC, AND, ASL, BCC, BCS, BEQ, BIT, BMI, BNE, BPL, BRK, BVC, BVS, CLC,
  CLD, CLI, CLV, CMP, CPX, CPY, DEC, DEX, DEY, EOR, INC, INX, INY, JMP,
  JSR, LDA, LDX, LDY, LSR, NOP, ORA, PHA, PHP, PLA, PLP, ROL, ROR, RTI,
  RTS, SBC, SEC, SED, SEI, STA, STX, STY, TAX, TAY, TSX, TXA, TXS, TYA,
  // The stable unofficial ones.
  ALR, ANC, ARR, AXS, DCP, ISC, LAS, LAX, RLA, RRA, SAX, SLO, SRE,
  // The 65C02's.
  BRA, PHX, PHY, PLX, PLY, STZ, TRB, TSB, RMB, SMB, BBR, BBS, STP, WAI,
  None,  // an opcode of no set
};

// The status flags, as bits of P.
enum StatusFlag : uint8_t {
  kFlagCarry = 0x01,
  kFlagZero = 0x02,
  kFlagInterrupt = 0x04,
  kFlagDecimal = 0x08,
  kFlagOverflow = 0x40,
  kFlagNegative = 0x80,
};

// What an instruction does to the memory its operand addresses. NOP's
// read is thrown away: none.
enum class Access : uint8_t { None, Read, Write, ReadModifyWrite };

// What an operation reads and writes, as bits. kOperand is the byte its
// operand gives (memory, an immediate, or A for the accumulator shifts);
// kStackBytes the bytes it pushes or pulls.
enum RegisterBit : uint8_t {
  kRegisterA = 0x01,
  kRegisterX = 0x02,
  kRegisterY = 0x04,
  kRegisterS = 0x08,
  kRegisterP = 0x10,  // P as a whole byte
  kOperand = 0x20,
  kStackBytes = 0x40,
};

// When a branch is taken: on a flag of P, on a bit of its zero-page byte
// (BBR, BBS; the bit is in the opcode), always (BRA), or never (no branch).
enum class Condition : uint8_t {
  Never, Always, FlagClear, FlagSet, BitClear, BitSet
};

// The facts of an operation: its mnemonic, the flags it reads and writes,
// its access where it addresses memory, the registers it reads and writes,
// and its branch condition.
struct OperationFacts {
  Operation operation;
  const char* mnemonic;
  uint8_t reads;
  uint8_t writes;
  Access access;
  uint8_t registers_read;
  uint8_t registers_written;
  Condition condition;
  uint8_t condition_flag;  // of FlagClear and FlagSet
};

namespace opcode_facts {
constexpr uint8_t C = kFlagCarry, Z = kFlagZero, I = kFlagInterrupt,
                  D = kFlagDecimal, V = kFlagOverflow, N = kFlagNegative;
constexpr uint8_t NZ = N | Z, All = C | Z | I | D | V | N;
constexpr Access R = Access::Read, W = Access::Write,
                 M = Access::ReadModifyWrite, O = Access::None;
constexpr uint8_t rA = kRegisterA, rX = kRegisterX, rY = kRegisterY,
                  rS = kRegisterS, rP = kRegisterP, rM = kOperand,
                  rK = kStackBytes;
constexpr Condition Never = Condition::Never, Always = Condition::Always,
                    FlagClear = Condition::FlagClear,
                    FlagSet = Condition::FlagSet,
                    BitClear = Condition::BitClear, BitSet = Condition::BitSet;

// In the order of Operation.
inline constexpr OperationFacts kOperations[] = {
#define QUARNEL_OPERATION(name, reads, writes, access, registers_read, \
                          registers_written, condition, flag)          \
  {Operation::name, #name, reads, writes, access, registers_read,      \
   registers_written, condition, flag}
    QUARNEL_OPERATION(ADC, C | D, NZ | C | V, R, rA | rM, rA, Never, 0),
    QUARNEL_OPERATION(AND, 0, NZ, R, rA | rM, rA, Never, 0),
    QUARNEL_OPERATION(ASL, 0, NZ | C, M, rM, rM, Never, 0),
    QUARNEL_OPERATION(BCC, C, 0, O, 0, 0, FlagClear, C),
    QUARNEL_OPERATION(BCS, C, 0, O, 0, 0, FlagSet, C),
    QUARNEL_OPERATION(BEQ, Z, 0, O, 0, 0, FlagSet, Z),
    QUARNEL_OPERATION(BIT, 0, NZ | V, R, rA | rM, 0, Never, 0),
    QUARNEL_OPERATION(BMI, N, 0, O, 0, 0, FlagSet, N),
    QUARNEL_OPERATION(BNE, Z, 0, O, 0, 0, FlagClear, Z),
    QUARNEL_OPERATION(BPL, N, 0, O, 0, 0, FlagClear, N),
    QUARNEL_OPERATION(BRK, All, I, O, rS | rP, rS | rK, Never, 0),
    QUARNEL_OPERATION(BVC, V, 0, O, 0, 0, FlagClear, V),
    QUARNEL_OPERATION(BVS, V, 0, O, 0, 0, FlagSet, V),
    QUARNEL_OPERATION(CLC, 0, C, O, 0, 0, Never, 0),
    QUARNEL_OPERATION(CLD, 0, D, O, 0, 0, Never, 0),
    QUARNEL_OPERATION(CLI, 0, I, O, 0, 0, Never, 0),
    QUARNEL_OPERATION(CLV, 0, V, O, 0, 0, Never, 0),
    QUARNEL_OPERATION(CMP, 0, NZ | C, R, rA | rM, 0, Never, 0),
    QUARNEL_OPERATION(CPX, 0, NZ | C, R, rX | rM, 0, Never, 0),
    QUARNEL_OPERATION(CPY, 0, NZ | C, R, rY | rM, 0, Never, 0),
    QUARNEL_OPERATION(DEC, 0, NZ, M, rM, rM, Never, 0),
    QUARNEL_OPERATION(DEX, 0, NZ, O, rX, rX, Never, 0),
    QUARNEL_OPERATION(DEY, 0, NZ, O, rY, rY, Never, 0),
    QUARNEL_OPERATION(EOR, 0, NZ, R, rA | rM, rA, Never, 0),
    QUARNEL_OPERATION(INC, 0, NZ, M, rM, rM, Never, 0),
    QUARNEL_OPERATION(INX, 0, NZ, O, rX, rX, Never, 0),
    QUARNEL_OPERATION(INY, 0, NZ, O, rY, rY, Never, 0),
    QUARNEL_OPERATION(JMP, 0, 0, O, 0, 0, Never, 0),
    QUARNEL_OPERATION(JSR, 0, 0, O, rS, rS | rK, Never, 0),
    QUARNEL_OPERATION(LDA, 0, NZ, R, rM, rA, Never, 0),
    QUARNEL_OPERATION(LDX, 0, NZ, R, rM, rX, Never, 0),
    QUARNEL_OPERATION(LDY, 0, NZ, R, rM, rY, Never, 0),
    QUARNEL_OPERATION(LSR, 0, NZ | C, M, rM, rM, Never, 0),
    QUARNEL_OPERATION(NOP, 0, 0, O, 0, 0, Never, 0),
    QUARNEL_OPERATION(ORA, 0, NZ, R, rA | rM, rA, Never, 0),
    QUARNEL_OPERATION(PHA, 0, 0, O, rA | rS, rS | rK, Never, 0),
    QUARNEL_OPERATION(PHP, All, 0, O, rP | rS, rS | rK, Never, 0),
    QUARNEL_OPERATION(PLA, 0, NZ, O, rS | rK, rA | rS, Never, 0),
    QUARNEL_OPERATION(PLP, 0, All, O, rS | rK, rP | rS, Never, 0),
    QUARNEL_OPERATION(ROL, C, NZ | C, M, rM, rM, Never, 0),
    QUARNEL_OPERATION(ROR, C, NZ | C, M, rM, rM, Never, 0),
    QUARNEL_OPERATION(RTI, 0, All, O, rS | rK, rS | rP, Never, 0),
    QUARNEL_OPERATION(RTS, 0, 0, O, rS | rK, rS, Never, 0),
    QUARNEL_OPERATION(SBC, C | D, NZ | C | V, R, rA | rM, rA, Never, 0),
    QUARNEL_OPERATION(SEC, 0, C, O, 0, 0, Never, 0),
    QUARNEL_OPERATION(SED, 0, D, O, 0, 0, Never, 0),
    QUARNEL_OPERATION(SEI, 0, I, O, 0, 0, Never, 0),
    QUARNEL_OPERATION(STA, 0, 0, W, rA, rM, Never, 0),
    QUARNEL_OPERATION(STX, 0, 0, W, rX, rM, Never, 0),
    QUARNEL_OPERATION(STY, 0, 0, W, rY, rM, Never, 0),
    QUARNEL_OPERATION(TAX, 0, NZ, O, rA, rX, Never, 0),
    QUARNEL_OPERATION(TAY, 0, NZ, O, rA, rY, Never, 0),
    QUARNEL_OPERATION(TSX, 0, NZ, O, rS, rX, Never, 0),
    QUARNEL_OPERATION(TXA, 0, NZ, O, rX, rA, Never, 0),
    QUARNEL_OPERATION(TXS, 0, 0, O, rX, rS, Never, 0),
    QUARNEL_OPERATION(TYA, 0, NZ, O, rY, rA, Never, 0),
    QUARNEL_OPERATION(ALR, 0, NZ | C, R, rA | rM, rA, Never, 0),
    QUARNEL_OPERATION(ANC, 0, NZ | C, R, rA | rM, rA, Never, 0),
    QUARNEL_OPERATION(ARR, C, NZ | C | V, R, rA | rM, rA, Never, 0),
    QUARNEL_OPERATION(AXS, 0, NZ | C, R, rA | rX | rM, rX, Never, 0),
    QUARNEL_OPERATION(DCP, 0, NZ | C, M, rA | rM, rM, Never, 0),
    QUARNEL_OPERATION(ISC, C | D, NZ | C | V, M, rA | rM, rA | rM, Never, 0),
    QUARNEL_OPERATION(LAS, 0, NZ, R, rS | rM, rA | rX | rS, Never, 0),
    QUARNEL_OPERATION(LAX, 0, NZ, R, rM, rA | rX, Never, 0),
    QUARNEL_OPERATION(RLA, C, NZ | C, M, rA | rM, rA | rM, Never, 0),
    QUARNEL_OPERATION(RRA, C | D, NZ | C | V, M, rA | rM, rA | rM, Never, 0),
    QUARNEL_OPERATION(SAX, 0, 0, W, rA | rX, rM, Never, 0),
    QUARNEL_OPERATION(SLO, 0, NZ | C, M, rA | rM, rA | rM, Never, 0),
    QUARNEL_OPERATION(SRE, 0, NZ | C, M, rA | rM, rA | rM, Never, 0),
    QUARNEL_OPERATION(BRA, 0, 0, O, 0, 0, Always, 0),
    QUARNEL_OPERATION(PHX, 0, 0, O, rX | rS, rS | rK, Never, 0),
    QUARNEL_OPERATION(PHY, 0, 0, O, rY | rS, rS | rK, Never, 0),
    QUARNEL_OPERATION(PLX, 0, NZ, O, rS | rK, rX | rS, Never, 0),
    QUARNEL_OPERATION(PLY, 0, NZ, O, rS | rK, rY | rS, Never, 0),
    QUARNEL_OPERATION(STZ, 0, 0, W, 0, rM, Never, 0),
    QUARNEL_OPERATION(TRB, 0, Z, M, rA | rM, rM, Never, 0),
    QUARNEL_OPERATION(TSB, 0, Z, M, rA | rM, rM, Never, 0),
    QUARNEL_OPERATION(RMB, 0, 0, M, rM, rM, Never, 0),
    QUARNEL_OPERATION(SMB, 0, 0, M, rM, rM, Never, 0),
    QUARNEL_OPERATION(BBR, 0, 0, R, rM, 0, BitClear, 0),
    QUARNEL_OPERATION(BBS, 0, 0, R, rM, 0, BitSet, 0),
    QUARNEL_OPERATION(STP, 0, 0, O, 0, 0, Never, 0),
    QUARNEL_OPERATION(WAI, 0, 0, O, 0, 0, Never, 0),
    QUARNEL_OPERATION(None, 0, 0, O, 0, 0, Never, 0),
#undef QUARNEL_OPERATION
};
}  // namespace opcode_facts

using opcode_facts::kOperations;

static_assert(kOperations[static_cast<int>(Operation::SRE)].operation ==
                      Operation::SRE &&
                  kOperations[static_cast<int>(Operation::None)].operation ==
                      Operation::None,
              "kOperations in the order of Operation");

constexpr const OperationFacts& facts_of(Operation operation) {
  return kOperations[static_cast<int>(operation)];
}

constexpr bool is_branch(Operation operation) {
  return facts_of(operation).condition != Condition::Never;
}

// ADC and SBC, and RRA and ISC, which end in them: A becomes a sum. They
// are the ones the decimal flag changes.
constexpr bool adds_to_a(Operation operation) {
  return (facts_of(operation).reads & kFlagDecimal) != 0;
}

// One of the NMOS 6502's documented operations.
constexpr bool is_documented_operation(Operation operation) {
  return operation <= Operation::TYA;
}

#endif  // QUARNEL_CPU_OPERATIONS_H_
