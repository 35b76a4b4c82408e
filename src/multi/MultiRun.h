#pragma once
// The batch run over the folder list: per folder, the verify or create run.

#include <cstddef>
#include <optional>
#include <string>

namespace pellucid {

class MainModel;

inline constexpr const char* kAllOperationsCompleted = "All operations completed sucessfully";

// The message of the failure that ended the batch, if one did.
std::optional<std::string> actProcessMultiExecute(MainModel& model);
void ProcessFolderVerify(MainModel& model, std::size_t row);
void ProcessFolderCreate(MainModel& model, std::size_t row);

} // namespace pellucid
