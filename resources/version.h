/* The version both programs carry, in one place for their version resources. */
#pragma once

#define APP_VERSION_BINARY 1, 0, 0, 0
#define APP_VERSION_TEXT "1.00"
#define APP_PUBLISHER_NAME "Example Software"
