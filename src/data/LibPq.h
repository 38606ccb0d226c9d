#pragma once

#include <libpq-fe.h>

// The few calls of libpq that the server reader makes, looked up when a server book is first read.
// Linking libpq would load it and the twenty libraries it needs at every start of every program,
// which a book on the embedded engine never uses; the server's driver loads it when it is wanted.
namespace LibPq {

struct Api
{
    decltype(&::PQclear) clear;
    decltype(&::PQdescribePrepared) describePrepared;
    decltype(&::PQerrorMessage) errorMessage;
    decltype(&::PQexecParams) execParams;
    decltype(&::PQexecPrepared) execPrepared;
    decltype(&::PQfformat) fformat;
    decltype(&::PQfname) fname;
    decltype(&::PQfreemem) freemem;
    decltype(&::PQftype) ftype;
    decltype(&::PQgetisnull) getisnull;
    decltype(&::PQgetlength) getlength;
    decltype(&::PQgetvalue) getvalue;
    decltype(&::PQnfields) nfields;
    decltype(&::PQntuples) ntuples;
    decltype(&::PQprepare) prepare;
    decltype(&::PQresultErrorField) resultErrorField;
    decltype(&::PQresultErrorMessage) resultErrorMessage;
    decltype(&::PQresultStatus) resultStatus;
    decltype(&::PQunescapeBytea) unescapeBytea;
};

// Null where libpq cannot be loaded or lacks one of the calls; looked up once.
const Api* api();

// Whether libpq is loaded in this process now (by the driver, or by api()).
bool loaded();

} // namespace LibPq
