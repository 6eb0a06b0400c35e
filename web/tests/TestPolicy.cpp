// Prints the Chromium policy that grants the keypads of the device table, and no other device, to one
// origin: what the browser tests give the browser in place of a user's choice in its device chooser.
//   keyloom-test-policy ORIGIN        (e.g. http://127.0.0.1:18081)
#include "downloader/link/DeviceKind.h"

#include <cstdio>
#include <string_view>

namespace {

// An origin as the tests serve it: nothing that would need escaping in JSON.
bool IsPlainOrigin(std::string_view origin) {
    if (!origin.starts_with("http://") && !origin.starts_with("https://")) return false;
    for (const char c : origin) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == ':' || c == '/' || c == '.' || c == '-' || c == '[' || c == ']';
        if (!plain) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !IsPlainOrigin(argv[1])) {
        std::fprintf(stderr, "usage: keyloom-test-policy ORIGIN (http://host:port)\n");
        return 2;
    }
    using namespace keyloom::link;
    std::printf("{\n  \"WebHidAllowDevicesForUrls\": [{\n    \"devices\": [");
    const char* separator = "\n";
    for (const DeviceTableEntry& entry : kDeviceTable) {
        std::printf("%s      {\"vendor_id\": %u, \"product_id\": %u}", separator,
                    unsigned{VendorIdOf(UsbSettings{}, entry.vendor)}, unsigned{entry.productId});
        separator = ",\n";
    }
    std::printf("\n    ],\n    \"urls\": [\"%s\"]\n  }]\n}\n", argv[1]);
    return 0;
}
