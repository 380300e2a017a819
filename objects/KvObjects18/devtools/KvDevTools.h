#pragma once
// The developers' maintenance commands: bulk erase, unlink and regeneration of members, slides
// of paper-space viewports, dropping modifiers' custom data and the process console.
#include <string>

#include "KvObjects18/KvObjectsExport.h"

// The group's name with the host's command stack.
#define KV_DEVTOOLS_GROUP L"KV_OBJECTS_DBGTOOLS"

// Registers the group's nine commands; the removal takes the whole group away.
KVOBJECTS18_API void kvRegisterDevTools();
KVOBJECTS18_API void kvRemoveDevTools();

// A slide name read from a text of the drawing, made fit to be a file name in the slides folder:
// letters (accented ones too), digits, blanks, '-', '_' and '.' stay, anything else (path separators, drive colons,
// wildcards) becomes '_', and so does each "..". Surrounding blanks go. Empty: no slide.
KVOBJECTS18_API std::wstring kvSafeSlideName(const std::wstring& text);

// Where kvcs writes its slides: the folder named by the environment variable KV_SLIDES_DIR,
// or the working folder when it is unset or empty. Answers the full file name of a slide.
KVOBJECTS18_API std::wstring kvSlideFileName(const std::wstring& safeName);
