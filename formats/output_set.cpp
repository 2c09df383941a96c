/*
 * Takes the batch through three passes, open, write and put in place, each finished for all
 * outputs before the next begins; files[k] belongs to outputs[k] throughout.
 */
#include "formats/output_set.h"

#include <cerrno>
#include <memory>

#include "formats/output_file.h"

namespace {

bool write(OutputFile& file, const std::string& bytes) {
    return file.write_unplaced(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

std::string write_all_or_none(const std::vector<PlannedOutput>& outputs) {
    // The destructors remove every new file not yet in place.
    std::vector<std::unique_ptr<OutputFile>> files;
    for (const PlannedOutput& output : outputs) {
        files.push_back(std::make_unique<OutputFile>());
        if (!files.back()->open(output.name.c_str())) return output.name;
    }
    // Two sweeps over one list: if A is written in place and B is not, B is written first even
    // when A comes earlier.
    for (bool in_place : {false, true})
        for (std::size_t k = 0; k < outputs.size(); ++k)
            if (files[k]->writes_in_place() == in_place && !write(*files[k], outputs[k].bytes)) return outputs[k].name;
    for (std::size_t k = 0; k < outputs.size(); ++k)
        if (!files[k]->put_in_place()) return outputs[k].name;
    return {};
}
