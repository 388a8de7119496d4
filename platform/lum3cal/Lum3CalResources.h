// The library's own resource: the section browser's template. The browser uses it directly, so
// that it never needs the host's resource handle.
#pragma once
#include <mfc/DialogTemplate.h>

const DialogTemplate& SectionBrowserTemplate();
