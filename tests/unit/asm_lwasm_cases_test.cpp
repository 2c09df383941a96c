// The fixture holds small sources with what lwasm 4.18 made of each: the
// bytes at each address and the start address, or its error. Each must give
// the same here, but for the lines that lwasm refuses and this assembler
// accepts on purpose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "asm_fixture.h"
#include "support/json_value.h"

namespace {

const std::filesystem::path fixture = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "lwasm-cases.json";

// Cases lwasm refuses for a line this assembler accepts, with what it gives.
const std::map<std::string, std::string> accepted_here = {
    {"nop;x (no blank before ;)", "0000:12"},
    {"lda #1;x", "0000:8601"},
    {"0b101", "0000:05"},
    {"pshs d,x and pshs all", "0000:341634FF"},
    {"db dw ds (other assemblers' names)", "0000:010002 0004:01"},
};

// Cases where lwasm's own output is at fault, with the sound result: ORG -1
// is $FFFF, where lwasm writes the byte at $0000 in a file without its
// header and end records.
const std::map<std::string, std::string> sound_here = {
    {"org -1", "FFFF:01"},
};

// Cases that lwasm assembles and this assembler refuses: the HD6309's
// instructions are not assembled here.
const std::set<std::string> refused_here = {
    "pragma 6309 under --6809",
};

// What a source stored, address by address, the later byte standing, and
// its start address ($0000 when it gives none).
struct Image {
    std::map<uint16_t, uint8_t> bytes;
    uint16_t start = 0;

    bool operator==(const Image&) const = default;
};

std::string image_text(const Image& image) {
    std::string text;
    char item[16];
    for (auto [address, byte] : image.bytes) {
        std::snprintf(item, sizeof item, "%04X:%02X ", address, byte);
        text += item;
    }
    std::snprintf(item, sizeof item, "start=%04X", image.start);
    return text + item;
}

// "ADDR:HEX ..." words and "start=ADDR"; other words are remarks.
Image expected_image(const std::string& text) {
    Image image;
    std::istringstream words(text.substr(text.find(" then ") == std::string::npos ? 0 : text.find(" then ") + 6));
    for (std::string word; words >> word;) {
        if (word.rfind("start=", 0) == 0) {
            image.start = static_cast<uint16_t>(std::stoul(word.substr(6), nullptr, 16));
            continue;
        }
        const std::size_t colon = word.find(':');
        if (colon != 4 || word.find_first_not_of("0123456789ABCDEF:") != std::string::npos) continue;
        auto address = static_cast<uint16_t>(std::stoul(word.substr(0, 4), nullptr, 16));
        for (std::size_t k = colon + 1; k + 1 < word.size(); k += 2)
            image.bytes[address++] = static_cast<uint8_t>(std::stoul(word.substr(k, 2), nullptr, 16));
    }
    return image;
}

Image assembled_image(const Assembly& assembly) {
    Image image;
    for (const ByteRun& run : assembly.runs)
        for (std::size_t k = 0; k < run.bytes.size(); ++k)
            image.bytes[static_cast<uint16_t>(run.address + k)] = run.bytes[k];
    image.start = assembly.start.value_or(0);
    return image;
}

AssemblyOptions options_of(const JsonValue& arguments) {
    AssemblyOptions options;
    for (const JsonValue& argument : arguments.items) {
        const std::string& text = argument.text;
        if (text.rfind("-D", 0) == 0) {
            const std::size_t equals = text.find('=');
            options.symbols.emplace_back(text.substr(2, equals - 2),
                                         equals == std::string::npos ? 1 : std::stoi(text.substr(equals + 1)));
        } else if (text.rfind("--pragma=", 0) == 0) {
            options.pragmas.push_back(text.substr(9));
        } else {
            ADD_FAILURE() << "an argument the test does not know: " << text;
        }
    }
    return options;
}

TEST(AssemblerAgainstLwasm, EveryCaseGivesLwasmsResult) {
    std::ifstream in(fixture, std::ios::binary);
    ASSERT_TRUE(in) << fixture;
    const JsonValue cases = parse_json(std::string(std::istreambuf_iterator<char>(in), {}));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("morva_lwasm_cases_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    ASSERT_GE(cases.items.size(), 264u);
    for (const JsonValue& c : cases.items) {
        const std::string& name = c["name"].text;
        SCOPED_TRACE(c["area"].text + ": " + name + "\n" + c["source"].text);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& [file, text] : c["files"].members) std::ofstream(folder / file, std::ios::binary) << text.text;
        std::ofstream(folder / "case.asm", std::ios::binary) << c["source"].text;
        const Assembly assembly = assemble_file((folder / "case.asm").string(), options_of(c["lwasm_args"]));

        std::string lwasm = c["lwasm"].text;
        if (auto here = accepted_here.find(name); here != accepted_here.end()) {
            EXPECT_EQ(lwasm.rfind("error:", 0), 0u) << "the case is no longer an error in lwasm";
            lwasm = here->second;
        }
        if (auto here = sound_here.find(name); here != sound_here.end()) lwasm = here->second;
        if (refused_here.count(name)) lwasm = "error: refused here";
        if (lwasm.rfind("error:", 0) == 0) {
            EXPECT_FALSE(assembly.errors.empty()) << "lwasm: " << lwasm;
            continue;
        }
        EXPECT_EQ(all_errors(assembly), "") << "lwasm: " << lwasm;
        EXPECT_EQ(image_text(assembled_image(assembly)), image_text(expected_image(lwasm)));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
