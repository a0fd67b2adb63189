// Takes the pictures of wordloom.exe's windows for the documentation
// (docs/windows-screenshots.sh runs it under Wine): the main window after a
// conversion that failed, the settings dialog over it, and the About box.
//
//   wl_window_pictures WORDLOOM.EXE FOLDER
//
// FOLDER holds prog\wordloom.exe's settings file and scripts\boot.txt; the
// pictures go there as main-window.bmp, settings-dialog.bmp and about.bmp,
// each the window's outer rectangle as the screen shows it. The windows are
// driven as in the window's end-to-end tests (windows_driver.h).
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/windows_driver.h"

namespace {

// The screen's pixels under window, as a 24-bit BMP file.
bool savePicture(HWND window, const std::wstring& path) {
  RECT r = rectOf(window);
  int width = r.right - r.left;
  int height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ before = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(copy, before);

  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;  // rows from the bottom up, as BMP files hold them
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<unsigned char> pixels(rowBytes * static_cast<size_t>(height));
  GetDIBits(copy, bitmap, 0, static_cast<UINT>(height), pixels.data(),
            reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);

  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
  std::FILE* out = _wfopen(path.c_str(), L"wb");
  if (out == nullptr) return false;
  bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                 std::fwrite(&info, sizeof info, 1, out) == 1 &&
                 std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
  return std::fclose(out) == 0 && written;
}

int fail(const char* what) {
  std::fprintf(stderr, "wl_window_pictures: %s\n", what);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return fail("usage: wl_window_pictures WORDLOOM.EXE FOLDER");
  std::wstring folder = std::wstring(argv[2]) + L"\\";
  std::wstring program = folder + L"prog\\wordloom.exe";
  if (!CopyFileW(argv[1], program.c_str(), FALSE)) return fail("cannot copy the program");

  // Started in the script's folder on its bare name, so the error message
  // names it the same way.
  WindowsProgram run;
  if (!run.start(program, L"wordloom.exe boot.txt", folder + L"scripts")) {
    return fail("cannot start the program");
  }
  HWND main = waitForTitle(run.id(), L"Wordloom - Big Endian [bin]", 20);
  if (main == nullptr) return fail("no main window");
  activate(main);
  clickControl(main, 1003);
  pause(1000);
  if (!savePicture(main, folder + L"main-window.bmp")) return fail("cannot save a picture");

  activate(main);
  keys({{VK_MENU, 'F'}, {'S'}});
  HWND dialog = waitForTitle(run.id(), L"\u8a2d\u5b9a [Wordloom]", 10);  // 設定 [Wordloom]
  if (dialog == nullptr) return fail("no settings dialog");
  pause(500);
  if (!savePicture(dialog, folder + L"settings-dialog.bmp")) return fail("cannot save a picture");
  keys({{VK_ESCAPE}});
  waitGone(dialog, 10);

  activate(main);
  keys({{VK_MENU, VK_SPACE}, {'V'}});
  HWND about = waitForWindow(
      run.id(), [main](HWND window) { return GetWindow(window, GW_OWNER) == main; }, 10);
  if (about == nullptr) return fail("no About box");
  pause(500);
  if (!savePicture(about, folder + L"about.bmp")) return fail("cannot save a picture");
  keys({{VK_RETURN}});
  waitGone(about, 10);

  activate(main);
  keys({{VK_MENU, 'F'}, {'X'}});
  DWORD code = 1;
  if (!run.ended(10, code)) return fail("the program did not end");
  return 0;
}
