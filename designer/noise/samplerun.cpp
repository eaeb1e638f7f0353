#include "designer/noise/samplerun.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "datadocs/settings/qvnoisedata.h"
#include "designer/noise/isoattenuation.h"
#include "platform/paths.h"

bool WriteSampleNoiseRun(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CQVProject project;
  if (!project.OnOpenDocument(plat::JoinPath(site, "Sample.QVP"))) return false;
  CQVNoiseData run(&project);
  run.m_header.Title = "Six turbines at 8 m/s, ISO 9613";
  run.m_header.Author = "Quorvane sample";
  run.m_header.Access = 1;
  run.NoiseModel = 1;        // ISO 9613
  run.SpreadingModel = 1;    // octave bands
  run.AttenuationModel = 2;  // ISO 9613-1 by temperature and humidity
  run.Temperature = 6;       // 10 degrees C
  run.Humidity = 7;          // 70 %
  ISOAttenuation().GetCoefficients(run.Temperature, run.Humidity, run.OctAttenuation.data());
  run.GroundModel = 1;
  run.PorositySource = run.PorosityMiddle = run.PorosityReceiver = 0.5f;
  run.HeightReceiver = 4.0f;
  // Named as the noise tool numbers a project's first run: its prefix letter (the sixteenth
  // of the project's prefixes), the abbreviation and 001.
  const std::string base = SampleFileBase(project, 15);
  plat::CreateFolders(plat::JoinPath(site, "Noise/Results"));
  return run.OnSaveDocument(plat::JoinPath(site, "Noise/" + base + "001.qvn"));
}
