/*
 * Says which output formats write a folder rather than one file.
 */
#include "engine/convert_job.h"

namespace rezirezu::engine {

bool IsFolderOutput(OutputFormat format) {
  return format == FORMAT_CSV || format == FORMAT_JPEG;
}

}  // namespace rezirezu::engine
