#pragma once
#include "cpu/opcode_table.h"
#include "disasm/image.h"
#include "disasm/listing_line.h"

// Writes line.operand for an instruction of the row, finding the bytes from
// line.length, which is the row's length: operands count back from the end of
// the instruction, indexed offsets follow the postbyte. Returns the bytes the
// operand adds to that length (an indexed postbyte's offset bytes).
int format_operand(const OpcodeRow& row, const InstructionBytes& bytes, ListingLine& line);

// Returns the number of offset bytes after the postbyte (0, 1 or 2).
int format_indexed_operand(const InstructionBytes& bytes, ListingLine& line);
