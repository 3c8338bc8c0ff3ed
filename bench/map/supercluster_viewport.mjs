// Runs npm `supercluster` over a points file for one viewport and prints, as JSON, the clusters the
// viewport query returns (and how many points they hold) and the median time of building the index and
// querying it.
//   node supercluster_viewport.mjs <node_modules dir> <points.json> <radius> <zoom> <west> <south> <east> <north> <repeat>
// points.json: [[lng, lat], ...]
import {readFileSync} from 'node:fs';
import {pathToFileURL} from 'node:url';
import {join} from 'node:path';

const [modules, pointsFile, radius, zoomText, west, south, east, north, repeatText] = process.argv.slice(2);
const {default: Supercluster} = await import(pathToFileURL(join(modules, 'supercluster', 'index.js')).href);
const coordinates = JSON.parse(readFileSync(pointsFile, 'utf8'));
const features = coordinates.map(([lng, lat]) => ({type: 'Feature', properties: null, geometry: {type: 'Point', coordinates: [lng, lat]}}));
const zoom = Math.floor(Number(zoomText));
const options = {radius: Number(radius), extent: 256, maxZoom: zoom, minZoom: zoom};
const times = [];
let count = 0;
let held = 0;
for (let run = 0; run < Math.max(1, Number(repeatText || 1)); run++) {
    const started = process.hrtime.bigint();
    const index = new Supercluster(options);
    index.load(features);
    const clusters = index.getClusters([Number(west), Number(south), Number(east), Number(north)], zoom);
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
    count = clusters.length;
    held = clusters.reduce((sum, c) => sum + (c.properties && c.properties.cluster ? c.properties.point_count : 1), 0);
}
times.sort((a, b) => a - b);
process.stdout.write(JSON.stringify({count, points: held, ms: times[Math.floor(times.length / 2)]}) + '\n');
