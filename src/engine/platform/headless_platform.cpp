/*
 * Keeps each address that passes accept_web_address(), duplicates included, instead of launching
 * it.
 */
#include "engine/platform/headless_platform.h"

#include "engine/platform/web_address.h"

namespace vm {

void HeadlessPlatform::open_url(const std::string& address) {
    if (accept_web_address(address)) opened_.push_back(address);
}

}  // namespace vm
