/*
 * Maps a report format's name to its enum value, and builds the callback that renders a session's
 * results as TAP or JUnit and writes them to a file.
 */
#include "batch/script_reports.h"

#include "batch/junit_report.h"
#include "batch/tap_report.h"
#include "formats/output_file.h"

std::optional<ReportFormat> report_format(std::string_view name) {
    if (name == "tap") return ReportFormat::tap;
    if (name == "junit") return ReportFormat::junit;
    return std::nullopt;
}

ScriptEndWriter report_writer(ReportFormat format, const std::string& file) {
    // Format and file name are captured by copy, since the writer runs after this call has
    // returned, when the caller's string may be gone.
    return [format, file](const BatchSession& session) -> std::optional<std::string> {
        const std::string text =
            format == ReportFormat::tap ? tap_report(session.results) : junit_report(session.results);
        OutputFile output;
        if (!output.open(file.c_str())) return file + ": cannot create";
        if (!output.write_and_close(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
            return file + ": cannot write";
        return std::nullopt;
    };
}
