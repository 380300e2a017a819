#pragma once
// The bitmap resources of the library: toolbar and button images that other modules load
// from it by name ("KVB_" + base name + size).
namespace kvmorix {

struct BitmapResource {
  const wchar_t* name;
  int width;
  int height;
  int colours;  // 16 or 256
};

// Every resource, in table order; count receives their number.
const BitmapResource* bitmapResources(unsigned& count);
// The resource of that name (resource names ignore case), or null.
const BitmapResource* findBitmapResource(const wchar_t* name);

}  // namespace kvmorix
