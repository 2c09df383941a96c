/*
 * Identifies a file through stat; any failure of it counts as none.
 */
#include "formats/file_identity.h"

#include <sys/stat.h>

std::optional<FileIdentity> identity_of(const std::string& name) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}
