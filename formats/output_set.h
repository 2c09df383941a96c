#pragma once
#include <string>
#include <vector>

// Files written together, all or none: every destination is opened (its new
// file made beside the old one) before the first byte is written, and the
// new files are put in place only once every one of them is complete. A
// destination written in place (a device, a pipe, a file with other hard
// links) cannot be taken back, so it is written last, after the others are
// complete.
struct PlannedOutput {
    std::string name;
    std::string bytes;
};

// The name of the first output that could not be opened, written or put in
// place, errno telling why; empty when every output is in place. A failure
// to open or write leaves every regular file as it was.
std::string write_all_or_none(const std::vector<PlannedOutput>& outputs);
