/* Two IIDs of parameterized interfaces exactly as the installed mingw-w64
   headers publish them, to check the computation of such IIDs against.  In C:
   the header's C++ half does not compile on its own. */
#include <windows.h>
#include <initguid.h>
#include <windows.foundation.h>

const GUID* const PublishedAsyncBooleanOperation = &IID___FIAsyncOperation_1_boolean;
const GUID* const PublishedAsyncBooleanHandler = &IID___FIAsyncOperationCompletedHandler_1_boolean;
