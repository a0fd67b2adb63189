// Files dropped on a window through OLE drag and drop: the window's drop
// target takes what the source offers as a list of files (CF_HDROP, in
// global memory that the call hands over to this process), and only that.
//
// A window registered this way no longer asks for WM_DROPFILES: a source
// that can't drop through OLE would otherwise fall back to posting one,
// and the handle in it may belong to another process (as under Wine's
// virtual desktop, whose drops are taken by the desktop's process), where
// reading it faults. A window whose registration fails keeps the style and
// its WM_DROPFILES.
//
// Nothing is taken while the window is disabled (a modal dialog over it),
// and the effect answered is a copy or a link, never a move, which would
// tell the source to delete the file.
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include "platform/windows/ui_window_win32.h"

class DropTarget final : public IDropTarget {
 public:
  explicit DropTarget(UiWindow& window) : window_(&window) {}

  // The window is gone: nothing more is delivered, whoever still holds
  // the target.
  void detach() { window_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
      *object = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    FORMATETC files = filesFormat();
    accepting_ = open() && data != nullptr && data->QueryGetData(&files) == S_OK;
    return answer(effect);
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
    accepting_ = accepting_ && open();
    return answer(effect);
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    accepting_ = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    bool take = accepting_ && open() && data != nullptr;
    accepting_ = false;
    if (effect == nullptr) return E_INVALIDARG;
    DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    if (!take) return S_OK;
    FORMATETC files = filesFormat();
    STGMEDIUM medium{};
    if (data->GetData(&files, &medium) != S_OK) return S_OK;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
      *effect = chosenEffect(allowed);
      deliverDrop(*window_, static_cast<HDROP>(medium.hGlobal));
    }
    ReleaseStgMedium(&medium);
    return S_OK;
  }

 private:
  ~DropTarget() = default;

  static FORMATETC filesFormat() {
    return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  }

  static DWORD chosenEffect(DWORD allowed) {
    if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
    if (allowed & DROPEFFECT_LINK) return DROPEFFECT_LINK;
    return DROPEFFECT_NONE;
  }

  bool open() const { return window_ != nullptr && IsWindowEnabled(window_->hwnd); }

  HRESULT answer(DWORD* effect) const {
    if (effect == nullptr) return E_INVALIDARG;
    *effect = accepting_ ? chosenEffect(*effect) : DROPEFFECT_NONE;
    return S_OK;
  }

  UiWindow* window_;
  LONG references_ = 1;
  bool accepting_ = false;
};

void acceptDroppedFiles(UiWindow& window) {
  auto* target = new DropTarget(window);
  if (RegisterDragDrop(window.hwnd, target) == S_OK) {
    window.dropTarget = target;  // the registration holds a reference of its own
    LONG_PTR style = GetWindowLongPtrW(window.hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(window.hwnd, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES));
  } else {
    target->Release();
  }
}

void stopAcceptingDrops(UiWindow& window) {
  if (window.dropTarget == nullptr) return;
  RevokeDragDrop(window.hwnd);
  window.dropTarget->detach();
  window.dropTarget->Release();
  window.dropTarget = nullptr;
}
