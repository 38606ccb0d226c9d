/*
 * Opens libpq at run time and gathers the calls it needs into one table of function pointers,
 * handed out complete or not at all. api() loads the library on first use, while loaded() only
 * asks whether it is already there.
 */
#include "data/LibPq.h"

#include <dlfcn.h>

#include <optional>

namespace LibPq {

namespace {

// The library the server's driver is built against; loading it again only takes a reference.
constexpr const char* Soname = "libpq.so.5";

// F is deduced from the field, whose type comes from libpq's own header, so the cast follows the
// declared signature.
template <typename F> bool find(void* library, const char* name, F& out)
{
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

std::optional<Api> load()
{
    // RTLD_NOW binds every symbol here, so a library that cannot be fully resolved fails at once
    // instead of in a later call.
    void* library = dlopen(Soname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    Api a{};
    const bool all =
        find(library, "PQclear", a.clear) && find(library, "PQdescribePrepared", a.describePrepared) &&
        find(library, "PQerrorMessage", a.errorMessage) && find(library, "PQexecParams", a.execParams) &&
        find(library, "PQexecPrepared", a.execPrepared) && find(library, "PQfformat", a.fformat) &&
        find(library, "PQfname", a.fname) && find(library, "PQfreemem", a.freemem) &&
        find(library, "PQftype", a.ftype) && find(library, "PQgetisnull", a.getisnull) &&
        find(library, "PQgetlength", a.getlength) && find(library, "PQgetvalue", a.getvalue) &&
        find(library, "PQnfields", a.nfields) && find(library, "PQntuples", a.ntuples) &&
        find(library, "PQprepare", a.prepare) && find(library, "PQresultErrorField", a.resultErrorField) &&
        find(library, "PQresultErrorMessage", a.resultErrorMessage) &&
        find(library, "PQresultStatus", a.resultStatus) && find(library, "PQunescapeBytea", a.unescapeBytea);
    if (!all)
        return std::nullopt;
    // Kept loaded for the life of the process: results it made may outlive any one reader.
    return a;
}

} // namespace

const Api* api()
{
    // The static is initialised once, even with several threads calling; a failure is kept too, so
    // later calls return null without trying again.
    static const std::optional<Api> a = load();
    return a ? &*a : nullptr;
}

bool loaded()
{
    // RTLD_NOLOAD gives a handle only when the library is already in the process, but that handle
    // still counts as a reference, which dlclose() gives back.
    void* library = dlopen(Soname, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!library)
        return false;
    dlclose(library);
    return true;
}

} // namespace LibPq
