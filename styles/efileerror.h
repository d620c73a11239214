#pragma once

#include "styles/etarnelerror.h"

// A file that could not be opened, created, read or written ("Cannot open file "%s". %s").
class EFileError : public ETarnelError
{
public:
    using ETarnelError::ETarnelError;
};
