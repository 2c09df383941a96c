// The assembler on random and mutated sources: every input ends, within a
// time and a memory bound, in bytes or in errors, never in a crash.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "asm_fixture.h"

namespace {

constexpr unsigned SEED = 6809;
constexpr int INPUTS = 10000;
// Generous: a hang or a runaway, not a slow input, is what these catch.
constexpr unsigned SECONDS_PER_INPUT = 20;
constexpr rlim_t MEMORY_BYTES = rlim_t{2} << 30;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif
#else
constexpr bool address_sanitizer = false;
#endif

// Sources that reach most of the language, the examples among them.
std::vector<std::string> seed_sources() {
    std::vector<std::string> seeds = {
        " org $1000\nstart lda #1\n ldx #table\nloop ldb ,x+\n bne loop\n rts\ntable fcb 1,2,3,0\n end start\n",
        "m macro\n lda \\1\n ldb #\\2\nl\\@ bra l\\@\n endm\n m $10,2\n m <$20,3\n",
        " if 1\n nop\n else\n swi\n endif\n ifdef x\n fcb 1\n endc\nx equ 3\ny set x*2+1\n fdb x,y,*\n",
        " pragma autobranchlength\n beq far\n rmb 200\nfar lbra *\n bsr far\n",
        " setdp $20\n lda <$2010\n sta [$1234]\n leax 5,y\n leay [d,u]\n pshs a,b,x,pc\n tfr x,d\n",
        "name fcc /text/\n fcs \"last\"\n fcn 'z\n fcb 'a,$ff,%101,@17,-1\n fdb -1,name\n rmb 3\n zmb 2\n",
        "a@ nop\n bra a@\n\nb@ nop\n bra b@\nlong_name_here equ $ffff\n ldd #long_name_here\n",
    };
    const std::filesystem::path examples =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";
    for (const auto& entry : std::filesystem::directory_iterator(examples))
        if (entry.path().extension() == ".asm") {
            std::ifstream in(entry.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return seeds;
}

// Pieces that change what a line means, for the mutations to insert.
const char* const tokens[] = {
    " macro\n", " endm\n", "\\1", "\\0", "\\@", "\\*", ",", "#", "$", "%", "[", "]", "<", ">", "+", "-", "*",
    "'", "\"", "/", ";", "\n", " ", "\t", ":", "(", ")", " if ", " else\n", " endif\n", " equ ", " set ",
    " org ", " fcb ", " fdb ", " fcc ", " rmb ", " end ", " setdp ", " pragma ", "autobranchlength",
    "index0tonone", "cescapes", " lda ", " ldx ", " bra ", " lbsr ", " pshs ", " tfr ", ",x", ",--s", "pc",
    "pcr", "a,b", "0", "65535", "4294967296", "-32768", "$ffff", "@", "?", ".", "x\\", " m\n",
};

std::string random_source(std::mt19937& random) {
    std::string source;
    const std::size_t length = random() % 400;
    for (std::size_t k = 0; k < length; ++k) {
        const unsigned pick = random() % 4;
        if (pick == 0)
            source += static_cast<char>(random() % 256);
        else if (pick == 1)
            source += static_cast<char>(' ' + random() % 95);
        else
            source += tokens[random() % std::size(tokens)];
    }
    return source;
}

std::string mutated(std::string source, const std::vector<std::string>& seeds, std::mt19937& random) {
    // Mostly a few changes, so that many inputs still assemble and reach far.
    const unsigned most = random() % 4 == 0 ? 8 : 2;
    const int mutations = 1 + static_cast<int>(random() % most);
    for (int k = 0; k < mutations; ++k) {
        const std::size_t at = source.empty() ? 0 : random() % (source.size() + 1);
        switch (random() % 6) {
        case 0:
            if (at < source.size()) source[at] = static_cast<char>(random() % 256);
            break;
        case 1: source.insert(at, tokens[random() % std::size(tokens)]); break;
        case 2: source.erase(at, random() % 16); break;
        case 3: {
            // A line repeated, or a piece of another source spliced in.
            const std::string& other = seeds[random() % seeds.size()];
            const std::size_t from = other.empty() ? 0 : random() % other.size();
            source.insert(at, other.substr(from, random() % 80));
            break;
        }
        case 4: {
            const std::size_t start = source.rfind('\n', at == 0 ? 0 : at - 1);
            const std::size_t begin = start == std::string::npos ? 0 : start + 1;
            const std::size_t end = source.find('\n', begin);
            const std::string line = source.substr(begin, end == std::string::npos ? std::string::npos : end - begin + 1);
            for (unsigned copies = random() % 4; copies > 0; --copies) source.insert(begin, line);
            break;
        }
        default: source.insert(at, std::to_string(static_cast<int32_t>(random()))); break;
        }
    }
    return source;
}

// What an assembly must hold, whatever the source: a message names a
// place, errors leave no program, and the same source gives the same result.
void check(const std::string& source, int input) {
    AssemblyOptions options;
    options.listing = input % 3 == 0;
    const Assembly assembly = assemble(source, options);
    ASSERT_LE(assembly.errors.size(), MAX_ERRORS + 1) << "input " << input;
    for (const AssemblyMessage& message : assembly.errors) ASSERT_FALSE(message.text.empty()) << "input " << input;
    if (!assembly.errors.empty()) {
        ASSERT_TRUE(assembly.runs.empty()) << "input " << input;
        ASSERT_FALSE(assembly.start.has_value()) << "input " << input;
    }
    if (input % 10 == 0) {
        const Assembly again = assemble(source, options);
        ASSERT_EQ(all_errors(again), all_errors(assembly)) << "input " << input;
        ASSERT_EQ(stored_bytes(again), stored_bytes(assembly)) << "input " << input;
    }
}

// Inputs run in a child, one alarm per input and the address space bounded,
// so that a hang or a runaway allocation is caught as the input it came from.
TEST(AssemblerFuzz, RandomAndMutatedSourcesEndInBytesOrErrors) {
    const std::vector<std::string> seeds = seed_sources();
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        if (!address_sanitizer) {
            const rlimit memory{MEMORY_BYTES, MEMORY_BYTES};
            setrlimit(RLIMIT_AS, &memory);
        }
        std::mt19937 random(SEED);
        for (int input = 0; input < INPUTS; ++input) {
            const std::string source =
                input % 4 == 0 ? random_source(random) : mutated(seeds[random() % seeds.size()], seeds, random);
            if (write(report[1], &input, sizeof input) != sizeof input) _exit(3);
            alarm(SECONDS_PER_INPUT);
            check(source, input);
            if (::testing::Test::HasFatalFailure()) _exit(1);
        }
        _exit(0);
    }
    close(report[1]);
    int last = -1;
    for (int input; read(report[0], &input, sizeof input) == sizeof input;) last = input;
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string ending = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                   : "status " + std::to_string(WEXITSTATUS(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "input " << last << " of seed " << SEED << " ended the run with " << ending
        << (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? " (it took too long)" : "");
    EXPECT_EQ(last, INPUTS - 1);
}

}  // namespace
