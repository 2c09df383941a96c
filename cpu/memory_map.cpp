/*
 * Keeps a device index for every address and derives from it the limits that the inline accessors
 * test. Each change of the map places its regions first and then runs derive_limits, which also
 * raises the version. Accesses that fail the inline range test land in the _high functions, which
 * look the address up again, because plain memory may lie above a limit. The write limit has a
 * second influence, the write watch, and set_write_limit keeps it at or below the lowest device.
 */
#include "cpu/memory_map.h"

#include <algorithm>
#include <vector>

#include "cpu/io_page.h"
#include "cpu/opcode_table.h"
#include "cpu/stack.h"
#include "cpu/vector_shadow.h"
#include "cpu/write_watch.h"

namespace {

// One byte per address: 0 for plain memory, else the index of its device in
// devices (1 up, so at most 255 devices). Rebuilt only when the map changes.
uint8_t region_at[MEMORY_SIZE] = {};
// Slot 0 stays null, so device_at gives null for plain memory without a test of its own.
std::vector<Device*> devices{nullptr};
unsigned version = 0;
// The lowest address a device serves, which write_limit never exceeds.
unsigned device_write_limit = IO_PAGE;

unsigned lowest_address_where(const uint8_t* bytes) {
    // With no byte set the result is 65536, one more than 16 bits hold, which is why the callers
    // cap it at 0xFFFF.
    return static_cast<unsigned>(std::find(bytes, bytes + MEMORY_SIZE, 1) - bytes);
}

void place(uint16_t first, uint16_t last, Device& device) {
    // A device mapped over several ranges keeps one index.
    auto known = std::find(devices.begin(), devices.end(), &device);
    if (known == devices.end()) known = devices.insert(devices.end(), &device);
    std::fill(region_at + first, region_at + last + 1, static_cast<uint8_t>(known - devices.begin()));
}

// Derives the limits and the per-address bytes from the regions.
void derive_limits() {
    uint8_t plain_of[256] = {1};
    for (std::size_t k = 1; k < devices.size(); ++k) plain_of[k] = devices[k]->reads_plain_memory();
    uint8_t device_bytes[MEMORY_SIZE];
    uint8_t unplain_bytes[MEMORY_SIZE];
    for (unsigned address = 0; address < MEMORY_SIZE; ++address) {
        plain_read_bytes[address] = plain_of[region_at[address]];
        unplain_bytes[address] = !plain_read_bytes[address];
        device_bytes[address] = region_at[address] != 0;
    }
    // From BELOW_IO_PAGE up an instruction may wrap past $FFFF as well.
    unsigned plain_run = 0;  // plain-read bytes from the address up
    // Runs downwards so that plain_run counts the plain bytes from each address up. If reads stop
    // being plain at $8000, $7FFB has a run of 5 and stays 0, while $7FFC has 4 and is marked.
    for (unsigned address = MEMORY_SIZE; address-- > 0;) {
        plain_run = plain_read_bytes[address] ? plain_run + 1 : 0;
        fetch_leaves_plain_bytes[address] = address >= BELOW_IO_PAGE || plain_run < IO_PAGE - BELOW_IO_PAGE;
    }
    const unsigned lowest_read = lowest_address_where(unplain_bytes);
    read_limit = static_cast<uint16_t>(std::min(lowest_read, 0xFFFFu));
    // One less than the read limit, since a word at lowest_read - 1 has its second byte at
    // lowest_read. Without such a byte the limit is 0xFFFF, so a word at $FFFF still goes out of
    // line, where it wraps.
    word_read_limit = static_cast<uint16_t>(lowest_read == 0 ? 0 : std::min(lowest_read - 1, 0xFFFFu));
    plain_fetch_limit = lowest_read >= IO_PAGE ? BELOW_IO_PAGE : 0;
    // A run of MOST_STACKED_BYTES bytes that starts below this bound ends below lowest_read; the
    // test keeps the unsigned subtraction from going below zero.
    plain_pull_bound = lowest_read >= MOST_STACKED_BYTES - 1 ? lowest_read - (MOST_STACKED_BYTES - 1) : 0;
    // Must be compared before device_write_limit is replaced: a write_limit under the old device
    // limit was lowered by a watch, and it has to survive the change of map.
    const bool watch_lowered = write_limit < device_write_limit;
    device_write_limit = lowest_address_where(device_bytes);
    set_write_limit(watch_lowered ? write_limit : device_write_limit);
    ++version;
}

// The specified machine from the start, before anything else runs.
const bool specified_map = (map_specified_devices(), true);

}  // namespace

uint16_t read_limit = IO_PAGE;
uint16_t word_read_limit = IO_PAGE - 1;
uint16_t write_limit = IO_PAGE;
uint16_t plain_fetch_limit = BELOW_IO_PAGE;
uint16_t plain_push_bound = IO_PAGE - (MOST_STACKED_BYTES - 1);
unsigned plain_pull_bound = IO_PAGE - (MOST_STACKED_BYTES - 1);
uint8_t plain_read_bytes[MEMORY_SIZE];
uint8_t fetch_leaves_plain_bytes[MEMORY_SIZE];

void set_write_limit(unsigned limit) {
    write_limit = static_cast<uint16_t>(std::min({limit, device_write_limit, 0xFFFFu}));
    plain_push_bound =
        static_cast<uint16_t>(write_limit >= MOST_STACKED_BYTES ? write_limit - (MOST_STACKED_BYTES - 1) : 0);
}

void restore_write_limit() { set_write_limit(device_write_limit); }

void clear_memory_map() {
    std::fill(std::begin(region_at), std::end(region_at), 0);
    devices.assign(1, nullptr);
    derive_limits();
}

void map_device(uint16_t first, uint16_t last, Device& device) {
    place(first, last, device);
    derive_limits();
}

void map_specified_devices() {
    std::fill(std::begin(region_at), std::end(region_at), 0);
    devices.assign(1, nullptr);
    // Both regions are placed before the one derivation, as each derivation passes over the whole
    // address space.
    place(IO_PAGE_FIRST, IO_PAGE_LAST, io_page_device());
    place(VECTOR_SHADOW_FIRST, VECTOR_SHADOW_LAST, vector_shadow_device());
    derive_limits();
}

Device* device_at(uint16_t address) { return devices[region_at[address]]; }

unsigned memory_map_version() { return version; }

uint8_t mem_read_high(uint16_t address) {
    // Index 0 counts as plain, so an address that gets past this line has a device and the pointer
    // below is not null.
    if (plain_read_bytes[address]) return machine.memory[address];
    return device_at(address)->read(address);
}

uint8_t mem_peek(uint16_t address) {
    const Device* device = device_at(address);
    return device ? device->peek(address) : machine.memory[address];
}

void mem_write_high(uint16_t address, uint8_t value) {
    // A watch lowers write_limit, so mem_write sends even plain-memory writes at watched addresses
    // through here.
    note_if_watched(address);
    if (Device* device = device_at(address))
        device->write(address, value);
    else
        machine.memory[address] = value;
}

uint16_t mem_read_word_high(uint16_t address) {
    // The high byte is read first, in a statement of its own, because a device's read may have
    // side effects. The second address wraps: a word at $FFFF takes its low byte from $0000.
    const unsigned high = mem_read(address);
    return static_cast<uint16_t>(high << 8 | mem_read(static_cast<uint16_t>(address + 1)));
}
