#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch_session.h"

enum class ReportFormat { tap, junit };

// "tap" or "junit".
std::optional<ReportFormat> report_format(std::string_view name);

// Writes the script's results in the format to the file when the script
// ends, as every output file is written; what went wrong names the file.
ScriptEndWriter report_writer(ReportFormat format, const std::string& file);
