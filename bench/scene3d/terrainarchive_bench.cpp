// The sample's terrain archive: writing its 36 keyed tiles from the bundled terrain run
// (on every core and on one), and reading every tile back through the keyed read
// callback and the osgb reader, as the pager does. Rates in tiles per second.
#include "foundation/errors/errorlist.h"
#include "scene3d/data/qvreliefdata.h"
#include "scene3d/engine/terrain/qvterrainarchive.h"
#include "scene3d/engine/terrain/terrainarchivewriter.h"

#include <benchmark/benchmark.h>
#include <osg/Node>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The run is loaded on the first call and kept for the life of the process, so both benchmarks and
// every iteration work from the same object.
const CQvReliefData& SampleRun() {
  static CQvReliefData run = [] {
    CQvReliefData r;
    r.OnOpenDocument(QV_SAMPLES_DIR "/Sample/Terrain/TSMP001.tdb");
    return r;
  }();
  return run;
}

// Both benchmarks use this one path: the write benchmark leaves its archive here and the read
// benchmark picks it up.
std::string ArchivePath() {
  return (fs::temp_directory_path() / "qvbench_terrain" / "TSMP001.tdba").string();
}

void BM_WriteSampleArchive(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  int64_t tiles = 0;
  for (auto _ : state) {
    TerrainArchiveWriter writer(TerrainArchiveWriter::kSampleKeyWord, threads);
    if (!writer.Write(SampleRun(), QV_SAMPLES_DIR, ArchivePath())) {
      state.SkipWithError(GetErrorList().GetText().c_str());
      return;
    }
    tiles += writer.TilesWritten();
  }
  state.counters["tiles/s"] = benchmark::Counter(double(tiles), benchmark::Counter::kIsRate);
}
// Wall time is what counts here: the processor time of the calling thread would leave out work
// done on other threads and make the rate for argument 0 look too high.
BENCHMARK(BM_WriteSampleArchive)->Arg(0)->Arg(1)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadSampleArchive(benchmark::State& state) {
  // An archive already on disk is read as it stands; one is written only when there is none, so
  // this benchmark also works when it is run alone.
  if (!fs::exists(ArchivePath()) &&
      !TerrainArchiveWriter(TerrainArchiveWriter::kSampleKeyWord).Write(SampleRun(), QV_SAMPLES_DIR, ArchivePath())) {
    state.SkipWithError("the archive could not be written");
    return;
  }
  osg::ref_ptr<QVTerrainArchive> archive = new QVTerrainArchive;
  if (!archive->OpenArchiveFile(ArchivePath())) {
    state.SkipWithError("the archive could not be opened");
    return;
  }
  smrt::ref_ptr<QVReadStreambufCallback> callback = new QVReadStreambufCallback;
  // The key word is known only once the archive is open. The shift drops its low 16 bits, so
  // 0x00030001 would give 3. The callback must be in place before the first readNode.
  callback->SetKey(BuildTerrainKey().data(), static_cast<int32_t>(archive->GetKeyWord() >> 16));
  archive->setReadStreambufCallback(callback.get());
  osgDB::Archive::FileNameList names;
  archive->getFileNames(names);
  int64_t tiles = 0;
  for (auto _ : state) {
    for (const std::string& name : names) {
      // The information member and the master file are not tiles, and counting them would raise
      // the rate.
      if (name == QVTerrainArchive::kInfoMember || name == archive->getMasterFileName()) continue;
      osgDB::ReaderWriter::ReadResult result = archive->readNode(name);
      if (!result.validNode()) {
        state.SkipWithError(("tile " + name + " did not read").c_str());
        return;
      }
      benchmark::DoNotOptimize(result.getNode());
      ++tiles;
    }
  }
  state.counters["tiles/s"] = benchmark::Counter(double(tiles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadSampleArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
