#pragma once

#include "platform/DataSetError.h"

// A database error already put in the user's words by the database-error translation (the texts of
// the boxes trataErroBanco would show, joined). The exception handler shows it as it is, never
// translating it a second time; its GDS codes travel along for callers that key on them.
class ErroExplicado : public DataSetError
{
public:
    using DataSetError::DataSetError;
};
