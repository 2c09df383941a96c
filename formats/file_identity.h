#pragma once
#include <optional>
#include <string>
#include <sys/types.h>

// What makes two names one file: its device and inode, reached through
// symbolic links, so that a link or a second hard link to a file is the file.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

// None when the name leads to no file.
std::optional<FileIdentity> identity_of(const std::string& name);
