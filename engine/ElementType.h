#pragma once

#include <cstdint>

// Kind of a circuit element. Stored as a signed 32-bit integer; a record
// whose kind lies outside 0..10 takes part in nothing (no branch row, no
// per-kind list, no stamp).
enum ElementType : int32_t
{
  kResistor = 0,       // mValue: ohms; terminals a, b
  kCapacitor = 1,      // mValue: farads; terminals a, b
  kInductor = 2,       // mValue: henries; terminals 1, 2
  kVoltageSource = 3,  // mValue: volts; plus, minus; one branch row
  kDiode = 4,          // anode, cathode
  kNPN = 5,            // collector, base, emitter
  kPNP = 6,            // collector, base, emitter
  kJFET = 7,           // drain, gate, source (n-channel)
  kTriode = 8,         // plate, grid, cathode
  kOpAmp = 9,          // non-inverting input, inverting input, output; one branch row
  kTransformer = 10    // primary +, primary -, secondary +, secondary -; two branch rows
};
