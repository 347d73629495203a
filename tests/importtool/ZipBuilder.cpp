#include "tests/importtool/ZipBuilder.h"

#include <minizip/zip.h>
#include <zlib.h>

bool WriteZip(const std::string& path, const std::vector<TZipItem>& items) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  bool ok = true;
  for (const TZipItem& item : items) {
    zip_fileinfo info{};
    info.external_fa = uLong(item.unixMode) << 16;
    const int method = item.wrongCrc ? 0 : Z_DEFLATED;
    const int raw = item.wrongCrc ? 1 : 0;
    constexpr uLong kMadeOnUnix = (3u << 8) | 20u;
    ok = ok && zipOpenNewFileInZip4(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                    Z_DEFAULT_COMPRESSION, raw, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                    kMadeOnUnix, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, item.data.data(), unsigned(item.data.size())) == ZIP_OK;
    if (item.wrongCrc) {
      const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(item.data.data()), uInt(item.data.size()));
      ok = ok && zipCloseFileInZipRaw(zip, uLong(item.data.size()), crc + 1) == ZIP_OK;
    } else {
      ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}
