/*
 * Routes an operation on an archive to a support module or a DOS packer. dispatch_operation finds
 * the type, walks the operation table in order, skips module rows whose module file cannot be
 * found, and serves the first usable row. For Append and Delete it first takes the archive lock,
 * which the optional keeps until the call returns.
 */
#include "dispatch/dispatch.h"

#include <optional>
#include <string>

#include "dispatch/archive_lock.h"
#include "dispatch/operation_table.h"
#include "dos/runner.h"
#include "platform/module.h"

namespace corax {
namespace {

using SupportProcedure = int (*)(ArchiveRequest*);

std::optional<std::string> find_support_module(std::string_view module) {
    // Modules are looked for beside this library among other places.
    return platform::find_module(std::string(module) + ".DLL",
                                 reinterpret_cast<const void*>(&dispatch_operation));
}

int call_support_module(const std::string& path, const OperationRow& row,
                        std::string_view operation, ArchiveRequest* request) {
    std::optional<platform::Module> module = platform::Module::load(path);
    if (!module) return CX_MODULE_MISSING;
    // The entry point is named by type and operation: "ZIP" and "Append" give "ZIPAppend". A
    // module that fails to load or lacks it gives CX_MODULE_MISSING rather than falling back to a
    // packer.
    std::string procedure = std::string(row.type) + std::string(operation);
    auto proc = reinterpret_cast<SupportProcedure>(module->symbol(procedure.c_str()));
    if (!proc) return CX_MODULE_MISSING;
    return proc(request);  // the module is released when `module` goes away
}

}  // namespace

bool support_module_present(std::string_view module) {
    return !module.empty() && find_support_module(module).has_value();
}

int dispatch_operation(ArchiveRequest* request, std::string_view operation) {
    if (!request || !request->lpstrArchive) return CX_ILLEGAL_PARAMETERS;
    int type =
        request->nArchiveType != 0 ? request->nArchiveType : CxIsArchiv(request->lpstrArchive);
    std::string_view type_name = type_string(type);
    if (type_name.empty()) return CX_TYPE_NOT_SUPPORTED;

    for (const OperationRow& row : operation_table()) {
        if (!same_name(row.type, type_name) || !same_name(row.operation, operation)) continue;
        std::optional<std::string> module;
        if (!row.module.empty() && !(module = find_support_module(row.module))) continue;
        std::optional<ArchiveLock> lock;
        if (changes_archive(operation) && lock.emplace(*request).result() != CX_OK)
            return lock->result();
        if (!module) return run_dos_packer(row, request, operation);
        return call_support_module(*module, row, operation, request);
    }
    return CX_TYPE_NOT_SUPPORTED;
}

}  // namespace corax
