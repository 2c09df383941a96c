// Each handler of the threaded loop stands for one recognised opcode row and
// carries that row's length and base cycles.
#include <gtest/gtest.h>

#include "cpu/opcode_table.h"
#include "session/threaded_handlers.h"

namespace {

TEST(ThreadedHandlersTest, EachHandlerHasItsRowsLengthAndCycles) {
    for (unsigned h = 3; h < HANDLER_COUNT; ++h) {
        const HandlerFacts& facts = handler_facts[h];
        const OpcodeRow* row = find_opcode_row(facts.key);
        ASSERT_NE(row, nullptr) << "key " << std::hex << facts.key;
        EXPECT_EQ(facts.length, row->length) << row->mnemonic << " key " << std::hex << facts.key;
        EXPECT_EQ(facts.cycles, row->cycles) << row->mnemonic << " key " << std::hex << facts.key;
    }
}

TEST(ThreadedHandlersTest, EachKeyHasOneHandlerAtMost) {
    for (unsigned h = 3; h < HANDLER_COUNT; ++h) {
        const unsigned key = handler_facts[h].key;
        const unsigned page = key < 0x100 ? 0 : (key >> 8) - 0x0F;
        EXPECT_EQ(static_cast<unsigned>(handler_pages.handlers[page][key & 0xFF]), h) << std::hex << key;
    }
}

}  // namespace
