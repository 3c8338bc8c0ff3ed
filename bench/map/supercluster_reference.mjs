// Runs npm `supercluster` (with `kdbush`) over a points file and prints, as JSON, the number of items
// and the number of clusters a world query returns at every zoom, and the time the build and the
// queries took. Used by the cluster index's comparison test and benchmark.
//   node supercluster_reference.mjs <node_modules dir> <points.json> <radius> <extent> <maxZoom> [repeat]
// points.json: [[lng, lat], ...]
import {readFileSync} from 'node:fs';
import {pathToFileURL} from 'node:url';
import {join} from 'node:path';

const [modules, pointsFile, radius, extent, maxZoom, repeatText] = process.argv.slice(2);
const {default: Supercluster} = await import(pathToFileURL(join(modules, 'supercluster', 'index.js')).href);
const coordinates = JSON.parse(readFileSync(pointsFile, 'utf8'));
const features = coordinates.map(([lng, lat]) => ({type: 'Feature', properties: null, geometry: {type: 'Point', coordinates: [lng, lat]}}));
const repeat = Math.max(1, Number(repeatText || 1));
const options = {radius: Number(radius), extent: Number(extent), maxZoom: Number(maxZoom), minZoom: 0};
let counts = [];
const times = [];
for (let run = 0; run < repeat; run++) {
    const started = process.hrtime.bigint();
    const index = new Supercluster(options);
    index.load(features);
    counts = [];
    for (let zoom = 0; zoom <= 21; zoom++) {
        const items = index.getClusters([-180, -85, 180, 85], zoom);
        let clusters = 0;
        let points = 0;
        for (const item of items) {
            if (item.properties && item.properties.cluster) {
                clusters++;
                points += item.properties.point_count;
            } else {
                points++;
            }
        }
        counts.push({zoom, items: items.length, clusters, points});
    }
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
}
times.sort((a, b) => a - b);
process.stdout.write(JSON.stringify({counts, ms: times[Math.floor(times.length / 2)]}) + '\n');
