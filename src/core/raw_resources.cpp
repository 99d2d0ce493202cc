#include "vxtools/core/raw_resources.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/resources.h"

Util::Resource* GlueLoadResourceL(HINSTANCE module, const char* name, const char* type) {
  auto resource = std::make_unique<Util::Resource>();
  const Util::Status status = Util::GetResourceManager().Load(module, name, type, *resource);
  return Util::LocalOps().ReportStatus(status).Succeeded() ? resource.release() : nullptr;
}

Util::Resource* GlueLoadResource(HINSTANCE module, const char* name, int16_t type) {
  return GlueLoadResourceL(module, name, MAKEINTRESOURCEA(type));
}

void* GlueLockResource(HINSTANCE, Util::Resource* resource) { return resource->GetData(); }

uint32_t GlueSizeofResource(HINSTANCE, const Util::Resource* resource) { return resource->GetSize(); }

void GlueFreeResource(Util::Resource*& resource) { delete std::exchange(resource, nullptr); }

void* GlueGetResourceCopy(HINSTANCE module, const char* name, int16_t type) {
  const std::unique_ptr<Util::Resource> resource(GlueLoadResource(module, name, type));
  if (!resource) return nullptr;
  auto* copy = static_cast<BYTE*>(Util::GetMemoryManager().Allocate(resource->GetSize()));
  if (copy) std::copy_n(static_cast<const BYTE*>(resource->GetData()), resource->GetSize(), copy);
  return copy;
}
