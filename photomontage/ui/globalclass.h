#pragma once
// The photomontage program's main objects, for code with no other way to them. Each
// object puts itself in at construction and takes itself out again when it goes; the
// holder owns nothing.
class CQvMontageApp;
class CQvMontageFrame;
class CQvMontageR5Doc;
class CQvMontageView;

namespace qv {

struct GlobalClass {
  CQvMontageApp* m_pApp = nullptr;
  CQvMontageR5Doc* m_pDocument = nullptr;
  CQvMontageFrame* m_pMainFrame = nullptr;
  CQvMontageView* m_pView = nullptr;

  // Sets a slot; Leave clears it only when it still holds that object.
  template <class T>
  static void Enter(T*& slot, T* self) { slot = self; }
  template <class T>
  static void Leave(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
  }
};

// The one holder, made on first use.
GlobalClass& GetGlobalClass();

}  // namespace qv
