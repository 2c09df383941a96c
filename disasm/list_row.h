#pragma once
#include "cpu/opcode_table.h"
#include "disasm/image.h"
#include "disasm/listing_line.h"

// Fills all of line but the address and codes for an instruction of the row.
void list_row(const OpcodeRow& row, const InstructionBytes& bytes, ListingLine& line);
