/*
 * Assembles the example sources from disk and compares the result with the images stored beside
 * them. The .bin files drive the loop, so a source without an image is not checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "asm_fixture.h"

namespace {

// Three steps up from this file lead from tests/unit to the root of the source tree, which must be
// present when the test runs.
const std::filesystem::path examples =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";

// Each example's image, from the lowest address its source stores to the
// highest, is exactly its .bin.
TEST(AssemblerExamples, EachSourceAssemblesToItsImage) {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(examples)) {
        if (entry.path().extension() != ".bin") continue;
        ++found;
        std::filesystem::path source = entry.path();
        source.replace_extension(".asm");
        ASSERT_TRUE(std::filesystem::exists(source)) << source;
        const Assembly assembly = assemble_file(source.string(), {});
        ASSERT_EQ(all_errors(assembly), "") << source;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The runs are joined without filler, so a gap between them would not match an image that
        // fills it.
        EXPECT_EQ(hex_bytes(stored_bytes(assembly)), hex_bytes(image)) << source;
        ASSERT_FALSE(assembly.runs.empty());
        EXPECT_EQ(assembly.runs[0].address, 0x1000) << source;
        EXPECT_EQ(assembly.start, 0x1000) << source;
    }
    // Keeps the test from passing on an empty directory.
    EXPECT_GE(found, 4);
}

}  // namespace
