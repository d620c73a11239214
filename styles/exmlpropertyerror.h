#pragma once

#include "styles/etarnelerror.h"

// A value in an XML property file that cannot be converted to its property
// ("Invalid integer value (%s).", "Invalid property element: %s", ...).
class EXmlPropertyError : public ETarnelError
{
public:
    using ETarnelError::ETarnelError;
};
