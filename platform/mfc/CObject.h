// CObject with run-time class information, and the archive and dump types its virtuals take.
#pragma once
#include "WinTypes.h"

// Gives classes run-time type information through static CRuntimeClass records, each linked to
// that of its base. IsKindOf starts at the record of the object's actual class and follows the
// links, comparing addresses. DECLARE_DYNAMIC belongs in the class and IMPLEMENT_DYNAMIC in one
// source file, as it defines the static record.
class CObject;
class CArchive {};
class CDumpContext {};

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  // A class counts as derived from itself.
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
 public:
  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const;
  virtual void Dump(CDumpContext& dc) const;

  BOOL IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// The class name is pasted into the member's name: RUNTIME_CLASS(CDialog) is
// &CDialog::classCDialog.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access at public for whatever follows it in the class.
#define DECLARE_DYNAMIC(class_name)                             \
 public:                                                        \
  static const CRuntimeClass class##class_name;                 \
  const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                        \
  const CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), 0xFFFF, \
                                                       nullptr, RUNTIME_CLASS(base_class_name)}; \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

template <class T>
T* DYNAMIC_DOWNCAST_IMPL(CObject* object) {
  // A null object gives null, and the static_cast is reached only after IsKindOf has confirmed the
  // class.
  return object && object->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<T*>(object) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) DYNAMIC_DOWNCAST_IMPL<class_name>(object)
